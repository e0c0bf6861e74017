/*
 * Builds a plain-text snapshot of the running world, one line for each thing shown. Look gathers
 * the enabled components type by type into a list of lines, hands that same list to the registered
 * sections, then joins it. The sections sit in one process-wide map filled by AddLookSection, so a
 * section has to be registered before the call that should show it.
 */
#include "app/harness/look.h"

#include <cstdio>
#include <map>

#include "app/harness/session.h"
#include "engine/inspect/field_path.h"
#include "engine/core/scene_object.h"
#include "engine/services/ui.h"

namespace app {

namespace {
// The map is a local static, built at the first call, so registrars in other .cpp files can add to
// it during static initialisation in whatever order those files are initialised.
std::map<std::string, LookSection>& Sections() {
  static std::map<std::string, LookSection> sections;
  return sections;
}

std::string Num(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", d);
  return buf;
}

std::string Bindings(const eng::List<eng::Binding>& list) {
  std::string s;
  for (const auto& b : list.items()) s += (s.empty() ? "" : ", ") + b.ToString();
  return s.empty() ? "(nothing bound)" : s;
}

// A line break becomes the two characters \n, which keeps one component to one line of output.
std::string Quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) s += c == '\n' ? std::string("\\n") : std::string(1, c);
  return s + "\"";
}

template <class T>
std::vector<T*> Visible(eng::World& w) {
  std::vector<T*> out;
  for (T* c : w.FindComponents<T>(false))
    if (c->enabled()) out.push_back(c);
  return out;
}
}  // namespace

// A section added under a name already taken replaces the earlier one.
void AddLookSection(std::string name, LookSection section) { Sections()[std::move(name)] = std::move(section); }

std::string Look(Session& s) {
  eng::World& w = s.world();
  std::vector<std::string> lines;
  lines.push_back("scene " + w.activeScene().name() + "   game time " + Num(w.gameTime()) + " s   frame " +
                  std::to_string(w.clock().frame) + (w.timeScale() != 1.0f ? "   time scale " + Num(w.timeScale()) : ""));
  for (auto* b : Visible<eng::Button>(w))
    lines.push_back("button  " + b->object().Path() + " -> " + Bindings(b->onClick) + (b->interactable ? "" : "  (not interactable)"));
  for (auto* sl : Visible<eng::Slider>(w))
    lines.push_back("slider  " + sl->object().Path() + " = " + Num(sl->value) + " (" + Num(sl->minValue) + ".." +
                    Num(sl->maxValue) + ") -> " + Bindings(sl->onValueChanged) + (sl->interactable ? "" : "  (not interactable)"));
  // Empty texts are left out, while an empty input below still gets its line, ending in "".
  for (auto* t : Visible<eng::Text>(w))
    if (!t->text.empty()) lines.push_back("text    " + t->object().Path() + ": " + Quoted(t->text));
  for (auto* t : Visible<eng::TextInput>(w)) lines.push_back("input   " + t->object().Path() + ": " + Quoted(t->text));
  for (auto* i : Visible<eng::Image>(w)) {
    std::string line = "image   " + i->object().Path();
    if (i->sprite) line += " " + i->sprite->name();
    if (i->fillAmount < 1.0f) line += " (fill " + Num(i->fillAmount) + ")";
    lines.push_back(line);
  }
  for (const auto& [name, section] : Sections()) section(s, lines);
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace app
