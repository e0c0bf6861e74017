/*
 * Parses scene and asset JSON held in strings or written to a temporary folder, builds worlds from
 * it and checks the objects, or the errors, that come out. Gauge, Depot and Bay are the types the
 * JSON fills: their Describe functions tie JSON names to members, and bindings call Gauge's
 * operations. Errors of parsing and of loading a folder collect in a LoadErrors list that the
 * caller passes in, while a scene refused at its load is reported in the log. Assets are parsed
 * before the scene that refers to them and installed in the world before it launches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/audio.h"
#include "engine/engine.h"
#include "engine/data/scene_file.h"

namespace {

// A parking bay: the record a level's list of bays is made of.
struct Bay {
  eng::Ref<eng::SceneObject> marker;
  eng::List<eng::Ref<eng::SceneObject>> cars;
  // The strings are the keys a bay has in the JSON. Both may be left out, as the first bay in
  // kDepot does with its cars.
  static void Describe(eng::RecordBuilder<Bay>& r) { r.Field("marker", &Bay::marker).Field("cars", &Bay::cars); }
};

class Gauge : public eng::Component {
  ROADHAUL_COMPONENT(Gauge)
 public:
  static void Describe(eng::TypeBuilder<Gauge>& t) {
    t.Field("value", &Gauge::value);
    // Ops are what a binding's "op" can name. Select takes an int from "arg", Reset takes nothing.
    t.Op("Select", &Gauge::Select);
    t.Op("Reset", &Gauge::Reset);
  }
  float value = 0;
  // -1 stands for nothing selected, which is also what Reset restores.
  int selected = -1;
  void Select(int n) { selected = n; }
  void Reset() { selected = -1; }
};
ROADHAUL_REGISTER(Gauge)

class Depot : public eng::Component {
  ROADHAUL_COMPONENT(Depot)
 public:
  // One byte wide, so a number such as 300 in the file can't be stored and has to be refused.
  enum class Mode : uint8_t { Walk, Drive };
  static void Describe(eng::TypeBuilder<Depot>& t) {
    t.Field("count", &Depot::count)
        .Field("mode", &Depot::mode)
        .Field("speed", &Depot::speed)
        .Field("open", &Depot::open)
        .Field("label", &Depot::label)
        .Field("at", &Depot::at)
        .Field("facing", &Depot::facing)
        .Field("tint", &Depot::tint)
        .Field("bays", &Depot::bays)
        .Field("gauge", &Depot::gauge)
        .Field("horn", &Depot::horn)
        .Field("onPress", &Depot::onPress);
  }
  // The defaults of count, mode, speed, open and label differ from the values in kDepot, so a
  // field that the loader skips shows up as a failed check.
  int count = 0;
  Mode mode = Mode::Walk;
  float speed = 0;
  bool open = false;
  std::string label;
  eng::Vec3 at{0.0f};
  eng::Quat facing = eng::kIdentity;
  eng::Color tint;
  eng::List<Bay> bays;
  eng::Ref<Gauge> gauge;
  eng::Ref<eng::AudioClip> horn;
  eng::List<eng::Binding> onPress;
};
ROADHAUL_REGISTER(Depot)

const char* kAssets = R"({ "assets": [ { "kind": "AudioClip", "name": "Horn", "length": 1.5 } ] })";

// Paths start at the root object's name. The Depot component refers to children that come later in
// the text, so references can only be resolved once the whole tree is known. "gauge" names just an
// object and gets the component from the field's type, while a binding's target has to add
// ":Gauge".
const char* kDepot = R"(
// A depot with two bays; the second bay lists the cars parked in it.
{ "objects": [
  { "name": "Depot", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [
      { "type": "Depot", "count": 4, "mode": 1, "speed": 2.5, "open": true, "label": "North",
        "at": [0, 1, 0], "facing": [0, 180, 0], "tint": "#FF000080", "horn": "@AudioClip/Horn",
        "gauge": "Depot/Dial",
        "bays": [ { "marker": "Depot/Bay A" },
                  { "marker": "Depot/Bay B", "cars": ["Depot/Bay B/Car", null] } ],
        "onPress": [ { "target": "Depot/Dial:Gauge", "op": "Select", "arg": 2 },
                     { "target": "Depot/Dial:Gauge", "op": "Reset" } ] } ],
    "children": [
      { "name": "Dial", "components": [ { "type": "Gauge", "value": 0.5, "enabled": false } ] },
      { "name": "Bay A", "active": false, "tag": "Parking", "volume": { "box": [2, 1, 4], "center": [0, 0.5, 0] } },
      { "name": "Bay B", "children": [ { "name": "Car" } ] } ] } ] }
)";

// The asset file is handed over so that "@AudioClip/Horn" can be checked during parsing.
std::shared_ptr<eng::SceneFile> ParseDepot(eng::LoadErrors& errors, const eng::AssetFile& assets) {
  return eng::SceneFile::Parse(kDepot, "depot.json", &assets, errors);
}

// Follows one file through parsing, installing and launching, then compares the live objects with
// the JSON value by value. The ASSERTs guard pointers and list sizes that later lines rely on.
TEST(SceneFile, EveryKindOfValueReferenceAndBindingLandsWhereTheFileSays) {
  eng::LoadErrors errors;
  auto assets = eng::AssetFile::Parse(kAssets, "assets.json", errors);
  ASSERT_TRUE(assets) << eng::ToString(errors);
  auto depot = ParseDepot(errors, *assets);
  ASSERT_TRUE(depot) << eng::ToString(errors);

  eng::World world;
  // The world needs the clip in its own catalogue before Launch builds the scene that refers to
  // it.
  ASSERT_TRUE(assets->Install(world.service<eng::AssetCatalogue>(), errors)) << eng::ToString(errors);
  world.AddToBuild("depot", depot);
  ASSERT_TRUE(world.Launch());

  eng::SceneObject* root = world.FindObject("Depot");
  ASSERT_NE(root, nullptr);
  auto* d = root->Get<Depot>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->count, 4);
  EXPECT_EQ(d->mode, Depot::Mode::Drive);
  EXPECT_FLOAT_EQ(d->speed, 2.5f);
  EXPECT_TRUE(d->open);
  EXPECT_EQ(d->label, "North");
  EXPECT_EQ(d->at, eng::Vec3(0, 1, 0));
  // A tolerance, because the angle goes from degrees to a quaternion and back.
  EXPECT_NEAR(eng::EulerDegrees(d->facing).y, 180.0f, 1e-3);
  EXPECT_FLOAT_EQ(d->tint.r, 1.0f);
  // The last two digits of "#FF000080" are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(d->tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_NEAR(root->localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(root->localPosition(), eng::Vec3(1, 2, 3));

  // Through the record into its list.
  ASSERT_EQ(d->bays.size(), 2u);
  EXPECT_EQ(d->bays[0].marker.get(), world.FindObject("Depot/Bay A"));
  ASSERT_EQ(d->bays[1].cars.size(), 2u);
  EXPECT_EQ(d->bays[1].cars[0].get(), world.FindObject("Depot/Bay B/Car"));
  // A null in the list keeps its place as an empty reference instead of being dropped, so later
  // indices stay true to the file.
  EXPECT_EQ(d->bays[1].cars[1].get(), nullptr);

  // Bay A is inactive, and a look-up by path must find it all the same.
  eng::SceneObject* bayA = world.FindObject("Depot/Bay A");
  EXPECT_FALSE(bayA->activeSelf());
  EXPECT_EQ(bayA->tag(), "Parking");
  // The object's "volume" member has become a TriggerVolume component, without an entry under
  // "components".
  auto* volume = bayA->Get<eng::TriggerVolume>();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->size, eng::Vec3(2, 1, 4));

  auto* gauge = world.FindObject("Depot/Dial")->Get<Gauge>();
  EXPECT_EQ(d->gauge.get(), gauge);
  EXPECT_FALSE(gauge->enabled());
  EXPECT_FLOAT_EQ(gauge->value, 0.5f);
  ASSERT_NE(d->horn.get(), nullptr);
  EXPECT_FLOAT_EQ(d->horn->length, 1.5f);

  // The bindings carry their argument, in order.
  ASSERT_EQ(d->onPress.size(), 2u);
  EXPECT_EQ(d->onPress[0].ToString(), "Gauge.Select 2");
  // The order matters: a fresh gauge already holds -1, so Reset proves something only after Select
  // has set 2. The gauge is disabled, and the bindings reach it even so.
  d->onPress[0].Fire();
  EXPECT_EQ(gauge->selected, 2);
  d->onPress[1].Fire();
  EXPECT_EQ(gauge->selected, -1);
}

TEST(SceneFile, ALoadedAgainSceneIsBuiltFromTheParsedFileIntoFreshObjects) {
  eng::LoadErrors errors;
  auto assets = eng::AssetFile::Parse(kAssets, "assets.json", errors);
  auto depot = ParseDepot(errors, *assets);
  ASSERT_TRUE(depot);
  eng::World world;
  assets->Install(world.service<eng::AssetCatalogue>(), errors);
  world.AddToBuild("depot", depot);
  world.Launch();
  // A Ref, not a plain pointer: it reads as null once its component is gone, so it can be asked
  // after the reload.
  eng::Ref<Depot> first(world.FindObject("Depot")->Get<Depot>());
  // Changes the live object only. If the new scene were to show 99, the value would have leaked
  // into the parsed file or the old object would have survived.
  first->count = 99;
  world.LoadScene("depot");
  // LoadScene only asks for the load; the frame carries it out.
  world.Frame(1.0 / 60);
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(world.FindObject("Depot")->Get<Depot>()->count, 4);
  // One build by Launch and one by the reload, both from the same parsed file.
  EXPECT_EQ(depot->instantiations(), 2);
}

// One broken file with its expected error: `pointer` must match exactly, while `says` only has to
// occur somewhere in the message.
struct BadFile {
  const char* name;
  const char* json;
  const char* pointer;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class SceneFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFileErrors, AreReportedWithTheFileAndTheJsonPointerAndRefuseTheFile) {
  const BadFile& bad = GetParam();
  eng::LoadErrors errors;
  // Uses the same error list as the scene, so the count of one below also requires that the assets
  // parse without an error.
  auto assets = eng::AssetFile::Parse(kAssets, "assets.json", errors);
  auto scene = eng::SceneFile::Parse(bad.json, "bad.json", &*assets, errors);
  EXPECT_EQ(scene, nullptr);
  // Exactly one: a single mistake must not bring follow-on errors with it.
  ASSERT_EQ(errors.size(), 1u) << eng::ToString(errors);
  EXPECT_EQ(errors[0].file, "bad.json");
  EXPECT_EQ(errors[0].path, bad.pointer);
  EXPECT_NE(errors[0].message.find(bad.says), std::string::npos) << errors[0].message;
}

// Each entry holds one mistake, and the pointer leads to the innermost value at fault, with
// indices from 0: "bays/1/cars/0" is the first car of the second bay. Text that isn't JSON has no
// such place, so its pointer is empty. In a pointer "~" is written "~0" and "/" is written "~1",
// which turns the key "a/b~c" into "a~1b~0c". The lambda at the end makes the test names, so a
// name may hold only letters and digits and must not repeat.
INSTANTIATE_TEST_SUITE_P(
    EachClass, SceneFileErrors,
    ::testing::Values(
        BadFile{"NotJson", R"({"objects": [)", "", "not valid JSON"},
        BadFile{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "/objects/0/components/0/type",
                "unknown component type 'Nope'"},
        BadFile{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Gauge","valu":1}]}]})",
                "/objects/0/components/0/valu", "Gauge has no field 'valu'"},
        BadFile{"WrongValueType", R"({"objects":[{"name":"A","components":[{"type":"Depot","count":"four"}]}]})",
                "/objects/0/components/0/count", "expected an integer, got a string"},
        BadFile{"IntTooBigForItsField", R"({"objects":[{"name":"A","components":[{"type":"Depot","mode":300}]}]})",
                "/objects/0/components/0/mode", "out of range"},
        BadFile{"EnumOutsideItsNamedRange", R"({"objects":[{"name":"A","components":[{"type":"TriggerVolume","shape":5}]}]})",
                "/objects/0/components/0/shape", "out of range"},
        BadFile{"UnresolvedObjectInANestedList",
                R"({"objects":[{"name":"A","components":[{"type":"Depot","bays":[{},{"cars":["A/Gone"]}]}]}]})",
                "/objects/0/components/0/bays/1/cars/0", "no object 'A/Gone'"},
        BadFile{"ComponentMissingOnTheObject", R"({"objects":[{"name":"A","components":[{"type":"Depot","gauge":"A"}]}]})",
                "/objects/0/components/0/gauge", "'A' has no Gauge"},
        BadFile{"UnknownAsset", R"({"objects":[{"name":"A","components":[{"type":"Depot","horn":"Siren"}]}]})",
                "/objects/0/components/0/horn", "no AudioClip 'Siren'"},
        BadFile{"UnknownOperation",
                R"({"objects":[{"name":"A","components":[{"type":"Gauge"},{"type":"Depot","onPress":[{"target":"A:Gauge","op":"Spin"}]}]}]})",
                "/objects/0/components/1/onPress/0/op", "Gauge has no operation 'Spin'"},
        BadFile{"WrongArgument",
                R"({"objects":[{"name":"A","components":[{"type":"Gauge"},{"type":"Depot","onPress":[{"target":"A:Gauge","op":"Select","arg":"two"}]}]}]})",
                "/objects/0/components/1/onPress/0/arg", "takes an int, got a string"},
        BadFile{"BadObjectName", R"({"objects":[{"name":"A","children":[{"name":"B/x"}]}]})", "/objects/0/children/0/name", "no '/' or ':'"},
        BadFile{"UnknownObjectMember", R"({"objects":[{"name":"A","colour":1}]})", "/objects/0/colour",
                "unknown member"},
        BadFile{"FieldOfAChildsComponent",
                R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C"},{"name":"D","components":[{"type":"Gauge","valu":1}]}]}]})",
                "/objects/1/children/1/components/0/valu", "Gauge has no field 'valu'"},
        BadFile{"EscapedPointer", R"({"objects":[{"name":"A","components":[{"type":"Gauge","a/b~c":1}]}]})",
                "/objects/0/components/0/a~1b~0c", "no field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFile, EveryErrorOfAFileIsReportedAndDeepNestingIsAnErrorNotACrash) {
  eng::LoadErrors errors;
  // No asset file is passed, as nothing in this text refers to an asset.
  auto scene = eng::SceneFile::Parse(
      R"({"objects":[{"name":"A","components":[{"type":"Nope"},{"type":"Gauge","value":true}]},{"tag":1}]})", "two.json",
      nullptr, errors);
  EXPECT_EQ(scene, nullptr);
  EXPECT_EQ(errors.size(), 4u) << eng::ToString(errors);  // type, value, missing name, tag

  // Each of the 5000 levels opens an object and its list of children, and the second loop closes
  // them all again. The text is well-formed JSON, so depth is its only fault.
  std::string deep = R"({"objects":[)";
  for (int i = 0; i < 5000; ++i) deep += R"({"name":"n","children":[)";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  // Without this, errors[0] below would still be the first error of the previous parse.
  errors.clear();
  EXPECT_EQ(eng::SceneFile::Parse(deep, "deep.json", nullptr, errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].message.find("nested too deeply"), std::string::npos);
}

TEST(SceneFolder, ADuplicateBuildIndexAndAFileOutsideTheFolderAreErrorsOfTheBuildList) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("roadhaul-folder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("a.json", R"({"objects":[{"name":"A"}]})");
  // Both "a" and "b" name a.json, which is allowed; only the repeated index 0 is an error. The
  // third entry steps out of the folder with "..".
  write("build.json", R"({"scenes":[{"name":"a","file":"a.json","index":0},
                                    {"name":"b","file":"a.json","index":0},
                                    {"name":"c","file":"../a.json"}]})");
  eng::LoadErrors errors;
  eng::SceneFolder folder = eng::SceneFolder::Load(dir, errors);
  // Two errors from one load: the clash at the second entry doesn't stop the third from being
  // checked.
  ASSERT_EQ(errors.size(), 2u) << eng::ToString(errors);
  EXPECT_EQ(errors[0].path, "/scenes/1/index");
  EXPECT_NE(errors[0].message.find("already taken by 'a'"), std::string::npos);
  EXPECT_EQ(errors[1].path, "/scenes/2/file");
  std::filesystem::remove_all(dir);
}

// A build list naming something that is not a file says what it is, and a FIFO is never opened
// (that would wait for a writer for ever).
TEST(SceneFolder, AFifoADeviceAndAFolderInTheBuildListAreNamedAsSuch) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("roadhaul-kinds-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, as mkfifo fails if its path
  // already exists.
  fs::remove_all(dir);
  // Makes the temporary folder and, inside it, a folder whose name looks like a scene file's.
  fs::create_directories(dir / "folder.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  // A link to a device: the message must name what the link leads to, not the link.
  fs::create_symlink("/dev/null", dir / "device.json");
  std::ofstream(dir / "build.json") << R"({"scenes":[{"name":"f","file":"fifo.json"},{"name":"d","file":"device.json"},
                                                 {"name":"o","file":"folder.json"},{"name":"m","file":"missing.json"}]})";
  eng::LoadErrors errors;
  eng::SceneFolder::Load(dir, errors);
  // Joined into one text, so the checks don't depend on the order of the errors.
  const std::string all = eng::ToString(errors);
  for (const char* says : {"fifo.json: it is a FIFO (named pipe), not a regular file",
                           "device.json: it is a device, not a regular file",
                           "folder.json: it is a folder, not a regular file", "missing.json: no such file"})
    EXPECT_NE(all.find(says), std::string::npos) << says << " in\n" << all;
  fs::remove_all(dir);
}

// A game reads each scene file at the first load of its scene and keeps what it read: a broken
// file of a scene it never loads costs nothing, and one it loads is refused with every error
// while the current scene stays.
TEST(SceneFolder, ReadAtFirstLoadReadsEachFileOnceAndRefusesABrokenOneAtItsLoad) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("roadhaul-lazy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("a.json", R"({"objects":[{"name":"A"}]})");
  write("b.json", R"({"objects":[{"name":"B","colour":1,"components":[{"type":"Nope"}]}]})");
  write("c.json", R"({"objects":[{"name":"C"}]})");
  write("build.json", R"({"scenes":[{"name":"a","file":"a.json"},{"name":"b","file":"b.json"},
                                    {"name":"c","file":"c.json"},{"name":"d","file":"gone.json"}]})");
  eng::LoadErrors errors;
  eng::SceneFolder folder = eng::SceneFolder::Load(dir, errors, eng::SceneFolder::Reading::AtFirstLoad);
  // b.json has errors and gone.json doesn't exist, yet nothing is reported, because only the build
  // list has been read.
  ASSERT_TRUE(errors.empty()) << eng::ToString(errors);
  ASSERT_EQ(folder.scenes.size(), 4u);
  for (const auto& s : folder.scenes) EXPECT_FALSE(s.source->parsed()) << s.name;

  // From here on refusals happen while a world runs, and they are looked for in the captured log
  // instead of in `errors`.
  eng::ScopedCapture log;
  auto world = std::make_unique<eng::World>();
  ASSERT_TRUE(folder.AddTo(*world, errors)) << eng::ToString(errors);
  ASSERT_TRUE(world->Launch());
  EXPECT_NE(world->FindObject("A"), nullptr);
  EXPECT_FALSE(folder.AnyRefused());

  world->LoadScene("b");
  // The file is read and refused inside LoadScene itself, so no load is left waiting. The frame
  // after it shows that the current scene does stay.
  EXPECT_FALSE(world->loadPending());
  world->Frame(1.0 / 60);
  EXPECT_EQ(world->activeScene().name(), "a");
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "b.json: /objects/0/colour: unknown member of an object"));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "b.json: /objects/0/components/0/type: unknown component type 'Nope'"));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Scene 'b' cannot be loaded: its scene file has errors"));
  EXPECT_TRUE(folder.AnyRefused());
  // Asked again, it says why again; a missing file is refused the same way.
  log->Clear();
  EXPECT_FALSE(world->LoadSceneNow("b"));
  EXPECT_TRUE(log->Contains("unknown member of an object"));
  // The handle of a refused background load comes back already marked as replaced, so a caller
  // need not wait for it.
  EXPECT_TRUE(world->LoadSceneInBackground("d")->replaced);
  EXPECT_TRUE(log->Contains("gone.json: no such file"));
  EXPECT_EQ(world->activeScene().name(), "a");

  // What was read is kept: a later load and a relaunch in a new world build it without reading again.
  write("a.json", R"({"objects":[{"name":"Changed"}]})");
  ASSERT_TRUE(world->LoadSceneNow("a"));
  // The folder outlives the first world, and what it has read serves the second one too.
  world = std::make_unique<eng::World>();
  ASSERT_TRUE(folder.AddTo(*world, errors));
  ASSERT_TRUE(world->Launch());
  EXPECT_NE(world->FindObject("A"), nullptr);
  // Three builds from one reading: the first launch, LoadSceneNow and the launch of the new world.
  EXPECT_EQ(folder.scenes[0].source->instantiations(), 3);
  // Scene "c" was added to both worlds but never loaded, so its file is still unread.
  EXPECT_FALSE(folder.scenes[2].source->parsed());
  fs::remove_all(dir);
}

}  // namespace
