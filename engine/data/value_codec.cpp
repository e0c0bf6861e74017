/*
 * Moves field values between a scene file's JSON, a script's text and live memory, with one table
 * entry of functions per field kind. Reading and writing are two steps: JsonValueReader::Read or
 * ReadValueText checks the input and fills a FieldValue tagged with its type, then WriteField uses
 * that tag to pick the codec that stores it. Records and lists hold further values, so their
 * codecs call back into these same entry points. References are looked up by name through
 * ValueNames when read and turned into pointers through ValueTargets when written. FieldText,
 * FieldJson and FieldNumbers go straight from memory to their output.
 */
#include "engine/data/value_codec.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset.h"
#include "engine/data/json_file.h"
#include "engine/data/text.h"

namespace eng {

using nlohmann::json;

namespace {

// The Record and List readers pass depth + 1 to JsonValueReader::Read, which refuses anything
// deeper than this, so a file's nesting cannot drive the recursion without bound.
constexpr int kMaxDepth = 64;  // nesting of records and lists in a scene file

// ---------------------------------------------------------------------------------------------
// The codec of each kind: a scene file's value is read by `fromJson`, a script's by `fromText`
// (`t` the trimmed text, `raw` as written); `write` puts a read value into its field; `toText` and
// `toJson` read a field back; `numbers` gives what a tolerant compare looks at.

struct TextIn {
  // References into the caller's data: `t` is a local of ReadValueText, so a TextIn must not
  // outlive that call.
  const std::string& t;
  std::string_view raw;
  ValueNames& names;
  std::string& error;
  // Quotes the text as the script wrote it, blanks included, and returns false so that a codec can
  // fail in one expression, as in `return in.Bad("a number")`.
  bool Bad(const std::string& what) {
    error = "'" + std::string(raw) + "' is not " + what;
    return false;
  }
};

// Plain function pointers, so a codec is a captureless lambda or a free function and gets all its
// state through the arguments. `at` is the address of the field itself, and `d` must describe the
// type that really lives there.
struct Codec {
  bool (*fromJson)(JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int depth, FieldValue& out);
  bool (*fromText)(TextIn& in, const TypeDesc& d, FieldValue& out);
  bool (*write)(const FieldValue& v, const TypeDesc& d, void* at, ValueTargets& targets);
  std::string (*toText)(const TypeDesc& d, const void* at, int depth);
  json (*toJson)(const TypeDesc& d, const void* at);
  bool (*numbers)(const TypeDesc& d, const void* at, std::vector<double>& out, bool& angles);
};

// The cast is unchecked: it rests on TypeDesc::kind having picked the codec that matches the
// object at `at`.
template <class T>
const T& As(const void* at) {
  return *static_cast<const T*>(at);
}
template <class T>
T& As(void* at) {
  return *static_cast<T*>(at);
}

// Shared by Record, List and Binding, which have no script form. The message names the type
// instead of quoting the text, since no text would do.
bool WholeNotSet(TextIn& in, const TypeDesc& d, FieldValue&) {
  in.error = "a " + d.name + " cannot be set as a whole; set its fields";
  return false;
}
// Returning false tells the caller there is nothing to compare by number; `out` stays empty
// because FieldNumbers clears it beforehand.
bool NotNumeric(const TypeDesc&, const void*, std::vector<double>&, bool&) { return false; }

// Numbers of a fixed count from a script ("1,2,3"), each fitting a float.
bool TextFloats(TextIn& in, size_t count, FieldValue& out, const char* what) {
  std::vector<double> n;
  // All tests come before the first store, so a refused text leaves out.v untouched. FitsFloats
  // has to precede the casts below, as converting a double beyond float's range is undefined
  // behaviour.
  if (!ParseNumbers(in.t, n) || n.size() != count || !FitsFloats(n)) return in.Bad(what);
  for (size_t k = 0; k < count; ++k) out.v[k] = static_cast<float>(n[k]);
  return true;
}

json Array(std::initializer_list<float> v) {
  json a = json::array();
  for (float f : v) a.push_back(f);
  return a;
}

// References share their writing and their "none".
bool WriteRef(const FieldValue& v, const TypeDesc& d, void* at, ValueTargets& targets) {
  // An explicit "none" clears the field and asks `targets` for nothing.
  if (v.none) return d.setRef(at, nullptr);
  // A null target fails here without a message from this function, and the field keeps its old
  // reference.
  Tracked* target = targets.Target(v);
  if (!target) return false;
  // setRef can turn down a target; the wording of that failure is left to the ValueTargets in use,
  // through Misfit.
  if (!d.setRef(at, target)) {
    targets.Fail(targets.Misfit(v));
    return false;
  }
  return true;
}
// Sets `none` in both cases, so a FieldValue used before does not carry an old "none" into a real
// reference.
bool JsonNone(const JsonValue& j, FieldValue& out) {
  out.none = j.is_null();
  return out.none;
}
// Tested before any name look-up, so a script's "none" or "null" means no reference even if
// something bears that name.
bool TextNone(TextIn& in, FieldValue& out) {
  out.none = in.t == "none" || in.t == "null";
  return out.none;
}
// The same "path:Type" form that the ComponentRef and Binding readers take, so what toJson writes
// can be looked up again.
std::string ComponentName(const Component& c) { return c.object().Path() + ":" + c.type().name; }
std::string AssetName(const Asset& a) { return "@" + std::string(a.kind()) + "/" + a.name(); }

// The value an enum's name stands for; -1 when `name` names none.
int64_t EnumValue(const TypeDesc& d, std::string_view name) {
  // An enum's value is its place in enumNames, so the names have to stand in value order from 0
  // without gaps. The match is exact, case included.
  for (size_t k = 0; k < d.enumNames.size(); ++k)
    if (d.enumNames[k] == name) return static_cast<int64_t>(k);
  return -1;
}

// For the names Off and On this gives "one of Off, On (or 0 to 1)". Call it only with names
// present: with an empty list size() - 1 would wrap to a huge number. Both callers test for that
// first.
std::string EnumChoices(const TypeDesc& d) {
  std::string s;
  for (const auto& n : d.enumNames) s += (s.empty() ? "" : ", ") + n;
  return "one of " + s + " (or 0 to " + std::to_string(d.enumNames.size() - 1) + ")";
}

// Indexed by FieldKind through CodecOf, so an entry's position is its meaning: a new kind needs
// its codec at the same place as its enumerator. Within an entry the designated initialisers must
// follow the order of Codec's members.
const Codec kCodecs[] = {
    // Int: integers and enums, within what the field can hold; a named enum also by its names.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int, FieldValue& out) {
       // A string is tried as a name only when the type has names; for a plain integer it falls
       // through to the "an integer" error below.
       if (j.is_string() && !d.enumNames.empty()) {
         out.i = EnumValue(d, std::string(j.str()));
         if (out.i >= 0) return true;
         return r.Expected(at, EnumChoices(d).c_str(), j);
       }
       if (!j.is_number_integer()) return r.Expected(at, "an integer", j);
       // An unsigned JSON integer can be too big for int64_t, such as 9223372036854775808 (2^63).
       // It is refused before being stored in the signed out.i, since the range test below could
       // no longer tell what the file said.
       if (j.is_number_unsigned() && !std::in_range<int64_t>(j.unsigned_())) {
         r.Error(at, "the integer is out of range");
         return false;
       }
       out.i = j.integer();
       if (out.i < d.minInt || out.i > d.maxInt) {
         r.Error(at, "the integer is out of range (" + std::to_string(d.minInt) + " to " + std::to_string(d.maxInt) + ")");
         return false;
       }
       return true;
     },
     .fromText = [](TextIn& in, const TypeDesc& d, FieldValue& out) {
       int64_t i;
       double f;
       // Names go first; a text that matches none of them may still be the enum's number.
       if (!d.enumNames.empty() && (i = EnumValue(d, in.t)) >= 0) {
         out.i = i;
         return true;
       }
       if (!ParseInt(in.t, i)) {
         // Accepts whole numbers written as decimals: "3.0" and "1e3" stop ParseInt but pass here
         // as 3 and 1000, while "2.5" fails the floor test. The limit 9e15 lies just under 2^53
         // (about 9.007e15), where a double still holds each integer exactly and the cast to
         // int64_t is well defined.
         if (!ParseDouble(in.t, f) || f != std::floor(f) || std::fabs(f) > 9e15)
           return in.Bad(d.enumNames.empty() ? "an integer" : EnumChoices(d));
         i = static_cast<int64_t>(f);
       }
       if (i < d.minInt || i > d.maxInt) return in.Bad(d.enumNames.empty() ? "in range" : EnumChoices(d));
       out.i = i;
       return true;
     },
     .write = [](const FieldValue& v, const TypeDesc& d, void* at, ValueTargets&) { return d.setInt(at, v.i), true; },
     .toText = [](const TypeDesc& d, const void* at, int) {
       const int64_t i = d.getInt(at);
       // A value without a name prints as its number. The test for i >= 0 must come before the
       // cast, which would turn -1 into a huge index. Either form reads back through fromText as
       // long as it is within the field's range.
       if (i >= 0 && static_cast<size_t>(i) < d.enumNames.size()) return d.enumNames[static_cast<size_t>(i)];
       return std::to_string(i);
     },
     .toJson = [](const TypeDesc& d, const void* at) { return json(d.getInt(at)); },
     .numbers = [](const TypeDesc& d, const void* at, std::vector<double>& out, bool&) {
       out = {static_cast<double>(d.getInt(at))};
       return true;
     }},
    // Float: float or double, finite and within a float's range.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       return r.Number(j, at, out.f);
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) {
       // "1e39" is a finite double but above FLT_MAX (about 3.4e38), so it is refused with the
       // same message as a text that is no number.
       if (!ParseDouble(in.t, out.f) || !FitsFloat(out.f)) return in.Bad("a number");
       return true;
     },
     .write = [](const FieldValue& v, const TypeDesc& d, void* at, ValueTargets&) { return d.setFloat(at, v.f), true; },
     .toText = [](const TypeDesc& d, const void* at, int) { return FormatNumber(d.getFloat(at)); },
     .toJson = [](const TypeDesc& d, const void* at) { return json(d.getFloat(at)); },
     .numbers = [](const TypeDesc& d, const void* at, std::vector<double>& out, bool&) {
       out = {d.getFloat(at)};
       return true;
     }},
    // Bool
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       // Stricter than a script, where ParseBool also takes 1 and 0: in a scene file a number is
       // not a bool.
       if (!j.is_boolean()) return r.Expected(at, "a bool", j);
       out.b = j.boolean();
       return true;
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) { return ParseBool(in.t, out.b) || in.Bad("a bool"); },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) { return As<bool>(at) = v.b, true; },
     .toText = [](const TypeDesc&, const void* at, int) { return std::string(As<bool>(at) ? "true" : "false"); },
     .toJson = [](const TypeDesc&, const void* at) { return json(As<bool>(at)); },
     .numbers = NotNumeric},
    // String: a script's text as written, spaces and all.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       if (!j.is_string()) return r.Expected(at, "a string", j);
       out.s = std::string(j.str());
       return true;
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) { return out.s = std::string(in.raw), true; },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) { return As<std::string>(at) = v.s, true; },
     .toText = [](const TypeDesc&, const void* at, int) { return As<std::string>(at); },
     .toJson = [](const TypeDesc&, const void* at) { return json(As<std::string>(at)); },
     .numbers = NotNumeric},
    // Vec2
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       // The least and the most are both 2, so a shorter or longer array is an error, not padded
       // or cut.
       return r.Floats(j, at, 2, 2, out.v, "[x, y]");
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) { return TextFloats(in, 2, out, "two numbers"); },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) { return As<Vec2>(at) = Vec2(v.v[0], v.v[1]), true; },
     .toText = [](const TypeDesc&, const void* at, int) {
       auto v = As<Vec2>(at);
       return FormatNumbers({v.x, v.y});
     },
     .toJson = [](const TypeDesc&, const void* at) {
       auto v = As<Vec2>(at);
       return Array({v.x, v.y});
     },
     .numbers = [](const TypeDesc&, const void* at, std::vector<double>& out, bool&) {
       auto v = As<Vec2>(at);
       out = {v.x, v.y};
       return true;
     }},
    // Vec3
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       return r.Floats(j, at, 3, 3, out.v, "[x, y, z]");
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) { return TextFloats(in, 3, out, "three numbers"); },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) {
       return As<Vec3>(at) = Vec3(v.v[0], v.v[1], v.v[2]), true;
     },
     .toText = [](const TypeDesc&, const void* at, int) {
       auto v = As<Vec3>(at);
       return FormatNumbers({v.x, v.y, v.z});
     },
     .toJson = [](const TypeDesc&, const void* at) {
       auto v = As<Vec3>(at);
       return Array({v.x, v.y, v.z});
     },
     .numbers = [](const TypeDesc&, const void* at, std::vector<double>& out, bool&) {
       auto v = As<Vec3>(at);
       out = {v.x, v.y, v.z};
       return true;
     }},
    // Quat: a rotation, read and shown as Euler degrees.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       // The FieldValue holds the three angles in degrees, not a quaternion; the conversion waits
       // until `write`.
       return r.Floats(j, at, 3, 3, out.v, "Euler degrees [x, y, z]");
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) { return TextFloats(in, 3, out, "three numbers"); },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) {
       return As<Quat>(at) = FromEulerDegrees(Vec3(v.v[0], v.v[1], v.v[2])), true;
     },
     .toText = [](const TypeDesc&, const void* at, int) {
       // The angles are worked out from the quaternion, which does not remember how it was
       // written: a rotation set as 370 degrees may come back as 10.
       auto v = EulerDegrees(As<Quat>(at));
       return FormatNumbers({v.x, v.y, v.z});
     },
     .toJson = [](const TypeDesc&, const void* at) {
       auto v = EulerDegrees(As<Quat>(at));
       return Array({v.x, v.y, v.z});
     },
     .numbers = [](const TypeDesc&, const void* at, std::vector<double>& out, bool& angles) {
       auto v = EulerDegrees(As<Quat>(at));
       out = {v.x, v.y, v.z};
       // Tells the caller that these numbers are degrees and wrap round, so that 359.9 and -0.1
       // can be taken as close. No other codec sets it.
       angles = true;
       return true;
     }},
    // Color: r, g, b(, a) from 0 to 1, or "#RRGGBB(AA)".
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       // Floats stores just the elements the array has, so the alpha is set beforehand: [1, 0, 0]
       // leaves v[3] at 1. A hex string fills all four itself.
       out.v[3] = 1;
       if (j.is_string()) {
         const std::string s(j.str());
         // ParseHexColor makes the same test but gives a single false for all failures. Testing
         // the shape here first means its false below can only be a bad digit, as in "#12345G",
         // and each case gets its own message.
         if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
           r.Error(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + s + "'");
           return false;
         }
         if (!ParseHexColor(s, out.v)) {
           r.Error(at, "expected hexadecimal digits in '" + s + "'");
           return false;
         }
         return true;
       }
       return r.Floats(j, at, 3, 4, out.v, "a colour [r, g, b(, a)] or \"#RRGGBB\"");
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) {
       // A leading '#' settles the form: a bad hex colour is reported as such and not tried again
       // as a list of numbers.
       if (!in.t.empty() && in.t[0] == '#') return ParseHexColor(in.t, out.v) || in.Bad("a colour #RRGGBB(AA)");
       std::vector<double> n;
       if (!ParseNumbers(in.t, n) || n.size() < 3 || n.size() > 4 || !FitsFloats(n)) return in.Bad("a colour r, g, b(, a)");
       for (size_t k = 0; k < n.size(); ++k) out.v[k] = static_cast<float>(n[k]);
       if (n.size() == 3) out.v[3] = 1;
       return true;
     },
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets&) {
       return As<Color>(at) = Color{v.v[0], v.v[1], v.v[2], v.v[3]}, true;
     },
     .toText = [](const TypeDesc&, const void* at, int) {
       auto c = As<Color>(at);
       return FormatNumbers({c.r, c.g, c.b, c.a});
     },
     .toJson = [](const TypeDesc&, const void* at) {
       auto c = As<Color>(at);
       return Array({c.r, c.g, c.b, c.a});
     },
     .numbers = [](const TypeDesc&, const void* at, std::vector<double>& out, bool&) {
       auto c = As<Color>(at);
       out = {c.r, c.g, c.b, c.a};
       return true;
     }},
    // ObjectRef
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       if (JsonNone(j, out)) return true;
       if (!j.is_string()) return r.Expected(at, "an object path or null", j);
       std::string error;
       // `out` receives what the look-up finds and `error` its reason for failing, which is then
       // reported at this value's place in the file.
       if (r.names().Object(j.str(), out, error)) return true;
       r.Error(at, error);
       return false;
     },
     .fromText = [](TextIn& in, const TypeDesc&, FieldValue& out) {
       if (TextNone(in, out)) return true;
       // The look-up may explain its own failure in in.error; the general "is not an object" is
       // used only when it left that empty. The component and asset codecs do the same.
       return in.names.Object(in.t, out, in.error) || (!in.error.empty() ? false : in.Bad("an object"));
     },
     .write = WriteRef,
     .toText = [](const TypeDesc& d, const void* at, int) {
       auto* o = static_cast<SceneObject*>(d.getRef(at));
       // A null reference becomes "none", which TextNone reads back; toJson writes null for it,
       // which JsonNone reads back.
       return o ? o->Path() : std::string("none");
     },
     .toJson = [](const TypeDesc& d, const void* at) {
       auto* o = static_cast<SceneObject*>(d.getRef(at));
       return o ? json(o->Path()) : json(nullptr);
     },
     .numbers = NotNumeric},
    // ComponentRef: "path:Type", or "path" for the first component that fits the field.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int, FieldValue& out) {
       if (JsonNone(j, out)) return true;
       if (!j.is_string()) return r.Expected(at, "a component reference \"path:Type\" or null", j);
       std::string error;
       // A field type without a `target` passes nullptr, as a binding does, so the look-up is
       // given no component type to fit.
       if (r.names().Component(j.str(), d.target ? d.target() : nullptr, out, error)) return true;
       r.Error(at, error);
       return false;
     },
     .fromText = [](TextIn& in, const TypeDesc& d, FieldValue& out) {
       if (TextNone(in, out)) return true;
       return in.names.Component(in.t, d.target ? d.target() : nullptr, out, in.error) ||
              (!in.error.empty() ? false : in.Bad("a fitting component"));
     },
     .write = WriteRef,
     .toText = [](const TypeDesc& d, const void* at, int) {
       auto* c = static_cast<Component*>(d.getRef(at));
       return c ? ComponentName(*c) : std::string("none");
     },
     .toJson = [](const TypeDesc& d, const void* at) {
       auto* c = static_cast<Component*>(d.getRef(at));
       return c ? json(ComponentName(*c)) : json(nullptr);
     },
     .numbers = NotNumeric},
    // AssetRef: "Name" or "@Kind/Name".
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int, FieldValue& out) {
       if (JsonNone(j, out)) return true;
       if (!j.is_string()) return r.Expected(at, "an asset name or null", j);
       std::string name = std::string(j.str());
       // The kind in a prefix must be the field's own. With assetKind "Mesh", "@Mesh/Wheel" is
       // looked up as "Wheel", while "@Sound/Wheel" is an error even if such an asset exists.
       if (!name.empty() && name[0] == '@') {
         const std::string prefix = "@" + d.assetKind + "/";
         if (name.rfind(prefix, 0) != 0) {
           r.Error(at, "expected a " + d.assetKind + " (\"" + prefix + "Name\"), got '" + name + "'");
           return false;
         }
         name = name.substr(prefix.size());
       }
       std::string error;
       if (!r.names().Asset(d.assetKind, name, out, error)) {
         r.Error(at, error);
         return false;
       }
       // Keeps the bare name without its prefix; the move is fine here because the look-up above
       // was the last use of `name`.
       out.s = std::move(name);
       return true;
     },
     .fromText = [](TextIn& in, const TypeDesc& d, FieldValue& out) {
       if (TextNone(in, out)) return true;
       std::string name = in.t;
       const std::string prefix = "@" + d.assetKind + "/";
       // Strips the prefix only when it is of this field's kind. A text with another prefix goes
       // to the look-up whole.
       if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
       out.s = name;
       return in.names.Asset(d.assetKind, name, out, in.error) ||
              (!in.error.empty() ? false : in.Bad("a " + d.assetKind + " of the catalogue"));
     },
     .write = WriteRef,
     .toText = [](const TypeDesc& d, const void* at, int) {
       auto* a = static_cast<Asset*>(d.getRef(at));
       return a ? AssetName(*a) : std::string("none");
     },
     .toJson = [](const TypeDesc& d, const void* at) {
       auto* a = static_cast<Asset*>(d.getRef(at));
       return a ? json(AssetName(*a)) : json(nullptr);
     },
     .numbers = NotNumeric},
    // Record: an object of its fields; set field by field.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int depth, FieldValue& out) {
       if (!j.is_object()) return r.Expected(at, "an object of fields", j);
       const RecordInfo* info = d.record();
       bool ok = true;
       // Walks the members of the JSON object, not the fields of the record. A field the file
       // leaves out never enters out.fields, so `write` does not touch it and it keeps the value
       // it had.
       for (const auto& [key, value] : j.items()) {
         const FieldInfo* f = info->Find(key);
         if (!f) {
           // Reading goes on after an unknown or bad member, so one pass can report several
           // mistakes; `ok` remembers that the record as a whole failed.
           r.Error(JsonPath(at, key), info->name + " has no field '" + std::string(key) + "'");
           ok = false;
           continue;
         }
         FieldValue v;
         if (!r.Read(value, *f->type(), JsonPath(at, key), v, depth + 1)) {
           ok = false;
           continue;
         }
         // `fields` and `values` run in parallel, and `write` pairs them by index. Both are pushed
         // together and only after a good read, so a failed member cannot shift the pairs.
         out.fields.push_back(f);
         out.values.push_back(std::move(v));
       }
       return ok;
     },
     .fromText = WholeNotSet,
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets& targets) {
       bool ok = true;
       // WriteField stands before `&& ok` on purpose: the other way round, the first failure would
       // short-circuit and leave the remaining fields unwritten.
       for (size_t k = 0; k < v.fields.size(); ++k) ok = WriteField(v.values[k], v.fields[k]->address(at), targets) && ok;
       return ok;
     },
     .toText = [](const TypeDesc& d, const void* at, int depth) {
       // Cuts the text for display: counted from depth 0, records at depths 0 to 3 are spelled out
       // and one at depth 4 shows as {...}. toJson has no such cut, since its output has to be
       // complete.
       if (depth > 3) return std::string("{...}");
       std::string s = "{";
       const RecordInfo* info = d.record();
       for (size_t k = 0; k < info->fields.size(); ++k) {
         const FieldInfo& f = info->fields[k];
         // FieldInfo::address works on a non-const pointer, hence the const_cast; the field is
         // only read through it.
         s += (k ? ", " : "") + f.name + ": " + FieldText(*f.type(), f.address(const_cast<void*>(at)), depth + 1);
       }
       return s + "}";
     },
     .toJson = [](const TypeDesc& d, const void* at) {
       json o = json::object();
       for (const FieldInfo& f : d.record()->fields) o[f.name] = FieldJson(*f.type(), f.address(const_cast<void*>(at)));
       return o;
     },
     .numbers = NotNumeric},
    // List: an array of its items; set item by item.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc& d, const JsonPath& at, int depth, FieldValue& out) {
       if (!j.is_array()) return r.Expected(at, "an array", j);
       const TypeDesc& element = *d.element();
       bool ok = true;
       // Sized up front so that each item lands at its own index; one that fails keeps its slot
       // and does not shift those after it.
       out.values.resize(j.size());
       // Stops once the reader has collected too many errors, so a long list of bad items does not
       // flood the report.
       for (size_t k = 0; k < j.size() && !r.TooMany(); ++k)
         if (!r.Read(j[k], element, JsonPath(at, k), out.values[k], depth + 1)) ok = false;
       return ok;
     },
     .fromText = WholeNotSet,
     .write = [](const FieldValue& v, const TypeDesc& d, void* at, ValueTargets& targets) {
       // The field takes exactly the length of the value read. Resizing comes first, because the
       // loop below asks for the address of each item, and those made or moved by the resize must
       // be in place by then.
       d.resize(at, v.values.size());
       bool ok = true;
       for (size_t k = 0; k < v.values.size(); ++k) ok = WriteField(v.values[k], d.at(at, k), targets) && ok;
       return ok;
     },
     .toText = [](const TypeDesc& d, const void* at, int depth) {
       void* list = const_cast<void*>(at);
       const size_t n = d.size(at);
       if (depth > 3) return "[" + std::to_string(n) + " items]";
       std::string s = "[";
       for (size_t k = 0; k < n && k < 16; ++k) s += (k ? ", " : "") + FieldText(*d.element(), d.at(list, k), depth + 1);
       // The number is the whole length, not what was left out: a list of 20 shows 16 items and
       // then ", ... 20 items".
       if (n > 16) s += ", ... " + std::to_string(n) + " items";
       return s + "]";
     },
     .toJson = [](const TypeDesc& d, const void* at) {
       void* list = const_cast<void*>(at);
       json a = json::array();
       for (size_t k = 0; k < d.size(at); ++k) a.push_back(FieldJson(*d.element(), d.at(list, k)));
       return a;
     },
     .numbers = NotNumeric},
    // Binding: { "target": "path:Type", "op": "Name", "arg": ... } in a scene file only.
    {.fromJson = [](JsonValueReader& r, const JsonValue& j, const TypeDesc&, const JsonPath& at, int, FieldValue& out) {
       if (!j.is_object()) return r.Expected(at, "a binding {\"target\": \"path:Type\", \"op\": ...}", j);
       bool ok = true;
       for (const auto& [key, value] : j.items())
         if (key != "target" && key != "op" && key != "arg") {
           // An unknown member makes the binding fail in the end, but checking continues so that a
           // bad target or operation is reported as well.
           r.Error(JsonPath(at, key), "unknown member of a binding (\"target\", \"op\", \"arg\")");
           ok = false;
         }
       const JsonValue target = j.find("target");
       const JsonValue op = j.find("op");
       const JsonValue arg = j.find("arg");
       if (!target || !target.is_string()) {
         // A missing member is reported at the binding itself, as it has no place of its own; one
         // of the wrong kind is reported at the member.
         r.Error(target ? JsonPath(at, "target") : at, "a binding needs a \"target\" string \"path:Type\"");
         return false;
       }
       if (!op || !op.is_string()) {
         r.Error(op ? JsonPath(at, "op") : at, "a binding needs an \"op\" string");
         return false;
       }
       std::string error;
       if (!r.names().Component(target.str(), nullptr, out, error)) {
         r.Error(JsonPath(at, "target"), error);
         return false;
       }
       // The look-up has to come before this: it is what fills out.componentType, and the
       // operation is searched for in that type.
       const ComponentType& type = *out.componentType;
       const OperationInfo* info = type.FindOperation(op.str());
       if (!info) {
         r.Error(JsonPath(at, "op"), type.name + " has no operation '" + std::string(op.str()) + "'");
         return false;
       }
       out.s = info->name;
       // Without an argument the event hands over its own value (a slider its value).
       if (!arg || arg.is_null()) return ok;
       // Set together with the one entry in `values`. An empty `values` is what tells `write` that
       // no argument was given.
       out.argKind = info->arg;
       const JsonPath ap(at, "arg");
       // The reference stays good because nothing more is added to out.values after this.
       FieldValue& a = out.values.emplace_back();
       // Gives messages such as "Door.Open takes a bool, got ..." and returns false, so a case can
       // return it directly.
       auto wrong = [&](const char* what) {
         r.Error(ap, type.name + "." + info->name + " takes " + what + ", got " + arg.KindName());
         return false;
       };
       switch (info->arg) {
         case ArgKind::None: return wrong("no argument");
         case ArgKind::Int:
           if (!arg.is_number_integer()) return wrong("an int");
           // The unsigned test goes first, for numbers beyond int64_t, and the second catches the
           // rest: 3000000000 fits int64_t but not int32_t, whose top is 2147483647. MakeArg later
           // casts to int and relies on this.
           if ((arg.is_number_unsigned() && !std::in_range<int32_t>(arg.unsigned_())) ||
               !std::in_range<int32_t>(arg.integer())) {
             r.Error(ap, "the integer is out of range");
             return false;
           }
           a.i = arg.integer();
           break;
         case ArgKind::Float:
           if (!arg.is_number()) return wrong("a float");
           if (!r.Number(arg, ap, a.f)) return false;
           break;
         case ArgKind::Bool:
           if (!arg.is_boolean()) return wrong("a bool");
           a.b = arg.boolean();
           break;
         case ArgKind::String:
           if (!arg.is_string()) return wrong("a string");
           a.s = std::string(arg.str());
           break;
         case ArgKind::Event: return wrong("the event's own data (leave 'arg' out)");
         case ArgKind::Object:
           if (!arg.is_string()) return wrong("an object path");
           // The argument does not pass through Read, which is where a value usually gets its
           // type, so it is set by hand. The plain kinds go without, as MakeArg chooses by
           // ArgKind.
           a.type = &DescOf<Ref<SceneObject>>();
           if (!r.names().Object(arg.str(), a, error)) {
             r.Error(ap, error);
             return false;
           }
           break;
       }
       return ok;
     },
     .fromText = WholeNotSet,
     .write = [](const FieldValue& v, const TypeDesc&, void* at, ValueTargets& targets) {
       auto& b = As<Binding>(at);
       // Unlike WriteRef, a null target is stored as null and the write still counts as done. The
       // cast to Component rests on the reader having resolved the target as a component.
       b.target = Ref<Component>(static_cast<Component*>(targets.Target(v)));
       b.operation = v.s;
       // OpArg::None() here stands for "no fixed argument", which leaves the event to pass its own
       // value.
       b.arg = v.values.empty() ? OpArg::None() : MakeArg(v.values[0], v.argKind, targets);
       return true;
     },
     .toText = [](const TypeDesc&, const void* at, int) { return As<Binding>(at).ToString(); },
     .toJson = [](const TypeDesc&, const void* at) {
       const auto& b = As<Binding>(at);
       // Writes the same three members the reader accepts. With ArgKind::None there is no "arg" at
       // all, which reads back as a binding without a fixed argument.
       json o = {{"target", b.target ? json(ComponentName(*b.target)) : json(nullptr)}, {"op", b.operation}};
       switch (b.arg.kind) {
         case ArgKind::None: break;
         case ArgKind::Int: o["arg"] = b.arg.i; break;
         case ArgKind::Float: o["arg"] = b.arg.f; break;
         case ArgKind::Bool: o["arg"] = b.arg.b; break;
         case ArgKind::String: o["arg"] = b.arg.s; break;
         case ArgKind::Object: o["arg"] = b.arg.object ? json(b.arg.object->Path()) : json(nullptr); break;
         case ArgKind::Event: break;  // never fixed: the event hands over its own
       }
       return o;
     },
     .numbers = NotNumeric},
};
// Catches a missing or surplus entry for as long as Binding is the last enumerator. It compares
// counts alone and would not notice two codecs swapped, so their order has to be kept by hand.
static_assert(std::size(kCodecs) == static_cast<size_t>(FieldKind::Binding) + 1, "one codec per field kind, in order");

const Codec& CodecOf(const TypeDesc& d) { return kCodecs[static_cast<size_t>(d.kind)]; }

}  // namespace

// ---------------------------------------------------------------------------------------------

bool JsonValueReader::Read(const JsonValue& j, const TypeDesc& type, const JsonPath& at, FieldValue& out, int depth) {
  // Set before anything can fail, and needed later: WriteField finds the codec through this
  // pointer, so the TypeDesc must outlive the FieldValue.
  out.type = &type;
  if (depth > kMaxDepth) {
    Error(at, "values are nested too deeply");
    return false;
  }
  return CodecOf(type).fromJson(*this, j, type, at, depth, out);
}

bool JsonValueReader::Number(const JsonValue& j, const JsonPath& at, double& out) {
  if (!j.is_number()) return Expected(at, "a number", j);
  // Stored before the range test, so after a false `out` may hold the refused number; callers have
  // to go by the result.
  out = j.number();
  if (!FitsFloat(out)) {
    Error(at, "the number is out of range");
    return false;
  }
  return true;
}

// `out` needs room for `most` floats. A wrong length is refused before anything is stored, with
// the array's length in the message.
bool JsonValueReader::Floats(const JsonValue& j, const JsonPath& at, size_t least, size_t most, float* out,
                             const char* what) {
  if (!j.is_array() || j.size() < least || j.size() > most) {
    Error(at, std::string("expected ") + what + ", got " + j.KindName() +
                  (j.is_array() ? " of " + std::to_string(j.size()) : ""));
    return false;
  }
  bool ok = true;
  for (size_t k = 0; k < j.size(); ++k) {
    double d = 0;
    // A bad element gets an error at its own index and its slot keeps the old value, while the
    // rest are still read.
    if (!Number(j[k], JsonPath(at, k), d)) ok = false;
    else out[k] = static_cast<float>(d);
  }
  return ok;
}

bool JsonValueReader::Expected(const JsonPath& at, const char* what, const JsonValue& got) {
  Error(at, std::string("expected ") + what + ", got " + got.KindName());
  return false;
}

// `error` should be empty on entry: the reference codecs take any text in it as a reason already
// given by the look-up and then add none of their own.
bool ReadValueText(std::string_view text, const TypeDesc& type, ValueNames& names, FieldValue& out,
                   std::string& error) {
  const std::string t = Trim(text);
  TextIn in{t, text, names, error};
  out.type = &type;
  return CodecOf(type).fromText(in, type, out);
}

// `value` must come from a reader that set its type, and `at` must be a field of that same type;
// neither is checked here.
bool WriteField(const FieldValue& value, void* at, ValueTargets& targets) {
  return CodecOf(*value.type).write(value, *value.type, at, targets);
}

std::string FieldText(const TypeDesc& type, const void* at, int depth) { return CodecOf(type).toText(type, at, depth); }

json FieldJson(const TypeDesc& type, const void* at) { return CodecOf(type).toJson(type, at); }

// Both outputs are reset first, so a codec sets only what differs: NotNumeric leaves them alone,
// and `angles` is true for rotations alone.
bool FieldNumbers(const TypeDesc& type, const void* at, std::vector<double>& out, bool& angles) {
  out.clear();
  angles = false;
  return CodecOf(type).numbers(type, at, out, angles);
}

// A case that finds its text wrong breaks out to the shared message at the end; those that return
// false directly have their own message or the look-up's.
bool ReadArgText(std::string_view text, ArgKind kind, ValueNames& names, FieldValue& out, std::string& error) {
  switch (kind) {
    case ArgKind::None:
      error = "the operation takes no argument";
      return false;
    case ArgKind::Int:
      // Narrower than an Int field, which takes "3.0" from a script: an argument must be written
      // as a plain integer and fit int32_t.
      if (!ParseInt(text, out.i) || !std::in_range<int32_t>(out.i)) break;
      return true;
    case ArgKind::Float:
      if (!ParseDouble(text, out.f) || !FitsFloat(out.f)) break;
      return true;
    case ArgKind::Bool:
      if (!ParseBool(text, out.b)) break;
      return true;
    // Kept as written, blanks at the ends included, like a String field's text.
    case ArgKind::String: out.s = std::string(text); return true;
    case ArgKind::Object:
      out.type = &DescOf<Ref<SceneObject>>();
      return names.Object(Trim(text), out, error);
    case ArgKind::Event: {
      // "X,Y": a pointer event at that screen position; "event": one that is not a pointer's.
      const std::string t = Trim(text);
      // out.b doubles as the mark of a pointer event, and MakeArg copies it into
      // UiEventData::pointer. Any text but "event" must then hold a position.
      out.b = t != "event";
      if (!out.b) return true;
      const size_t comma = t.find(',');
      double x = 0, y = 0;
      // Splits at the first comma, and ParseDouble trims each half: "120, 45" gives 120 and 45,
      // while "1,2,3" fails because "2,3" is not one number.
      if (comma != std::string::npos && ParseDouble(std::string_view(t).substr(0, comma), x) &&
          ParseDouble(std::string_view(t).substr(comma + 1), y) && FitsFloat(x) && FitsFloat(y)) {
        out.v[0] = static_cast<float>(x);
        out.v[1] = static_cast<float>(y);
        return true;
      }
      error = "'" + std::string(text) + "' is not a UI event: write X,Y for a pointer at that position, or event";
      return false;
    }
  }
  error = "'" + std::string(text) + "' is not " + ArgKindName(kind);
  return false;
}

// Expects a value already checked for this same `kind`: the narrowing casts below test nothing and
// lean on the range checks made when it was read.
OpArg MakeArg(const FieldValue& v, ArgKind kind, ValueTargets& targets) {
  switch (kind) {
    case ArgKind::None: return OpArg::None();
    case ArgKind::Int: return OpArg::Int(static_cast<int>(v.i));
    case ArgKind::Float: return OpArg::Float(static_cast<float>(v.f));
    case ArgKind::Bool: return OpArg::Bool(v.b);
    case ArgKind::String: return OpArg::String(v.s);
    case ArgKind::Object: return OpArg::Object(Ref<SceneObject>(static_cast<SceneObject*>(targets.Target(v))));
    case ArgKind::Event: {
      UiEventData e;
      e.pointer = v.b;
      // The position is copied only for a pointer event; for others v.v was not filled by
      // ReadArgText.
      if (e.pointer) e.position = Vec2(v.v[0], v.v[1]);
      return OpArg::Event(e);
    }
  }
  // Reached only when `kind` holds none of the enumerators above.
  return OpArg::None();
}

std::string LiveTargets::Misfit(const FieldValue&) { return "'" + text_ + "' is not of the field's type"; }

void LiveTargets::Fail(std::string message) {
  // The first message wins. Records and lists go on writing after a failure, and later errors must
  // not replace the one that came first.
  if (error_.empty()) error_ = std::move(message);
}

}  // namespace eng
