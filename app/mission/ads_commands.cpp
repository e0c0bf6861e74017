// Play-script commands that drive the simulated ad network, what a script reads of it (the ad on
// screen, the requests per format, `expect banner`), and the `look` lines of what the ads put on
// screen.
#include <string>

#include "app/harness/command_words.h"
#include "app/harness/look.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "engine/inspect/field_path.h"
#include "stand_ins/ad_network.h"

namespace app {
namespace {

// Also the answer Check gives to an empty or unknown `ads` command.
constexpr const char* kUsage =
    "ads fill FORMAT on|off | ads latency SECONDS | ads adapters NAME:ready|notready ... | ads close | ads watch | "
    "ads tap [POSITION|UNIT] | ads fail-show";

// Splits at the last colon, so a name may hold colons itself: "a:b:ready" gives the name "a:b" and
// ready true. An empty name, as in ":ready", is refused. `name` may already be overwritten when
// this returns false.
bool SplitAdapter(const std::string& word, std::string& name, bool& ready) {
  const size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  name = word.substr(0, colon);
  const std::string state = word.substr(colon + 1);
  if (state != "ready" && state != "notready") return false;
  ready = state == "ready";
  return true;
}

// The live banner views at a position name or with a unit id.
std::vector<std::shared_ptr<eng::BannerView>> BannersAt(eng::AdNetwork& net, const std::string& where) {
  // A list, because several views can sit at one position or share a unit id. A view that matches
  // both ways is added once.
  std::vector<std::shared_ptr<eng::BannerView>> out;
  for (auto& view : net.Banners())
    if (where == view->unitId() || where == eng::BannerPositionName(view->position())) out.push_back(view);
  return out;
}

// The tests run from the strongest state down: a loaded view is "hidden" only if it is not
// visible, and "failed" is reached only by a view that is neither visible nor loaded. The words
// are the ones CheckBanner accepts, so a change here has to be made there too.
const char* BannerState(const eng::BannerView& v) {
  if (v.visible()) return "shown";
  if (v.loaded()) return "hidden";
  if (v.failed()) return "failed";
  return "loading";
}

// Text for failure messages: one entry per view with its unit id, size, position and state, such
// as "UNIT 320x50 at top hidden", joined by "; ".
std::string BannerList(eng::AdNetwork& net) {
  std::string s;
  for (auto& view : net.Banners())
    s += std::string(s.empty() ? "" : "; ") + view->unitId() + " " + std::to_string(eng::BannerWidth(view->size())) +
         "x" + std::to_string(eng::BannerHeight(view->size())) + " at " + eng::BannerPositionName(view->position()) +
         " " + BannerState(*view);
  return s.empty() ? "no banner views" : s;
}

// Returns an empty string for a well-formed command and otherwise the message to show. Run leans
// on this check: it indexes the words, dereferences the format and ignores the results of ToNumber
// and SplitAdapter without testing them again.
std::string Check(const Args& a) {
  if (a.empty()) return kUsage;
  const std::string& what = a[0];
  if (what == "fill") {
    if (a.size() != 3) return "ads fill FORMAT on|off";
    if (!eng::AdFormatFromName(a[1]))
      return "'" + a[1] + "' is not an ad format (interstitial, banner, medium, rewarded, rewarded-interstitial, app-open)";
    if (a[2] != "on" && a[2] != "off") return "ads fill FORMAT on|off";
    return "";
  }
  if (what == "latency") {
    // Left unset on purpose of the test below: `d` is read only once ToNumber has succeeded,
    // because || stops at the first true part.
    double d;
    if (a.size() != 2 || !ToNumber(a[1], d) || d < 0) return "ads latency SECONDS (0 or more)";
    return "";
  }
  if (what == "adapters") {
    if (a.size() < 2) return "ads adapters NAME:ready|notready ...";
    // Only the form is checked here; the parsed name and state are thrown away and Run splits the
    // words again.
    std::string name;
    bool ready;
    for (size_t i = 1; i < a.size(); ++i)
      if (!SplitAdapter(a[i], name, ready)) return "'" + a[i] + "' is not NAME:ready or NAME:notready";
    return "";
  }
  if (what == "close" || what == "watch" || what == "fail-show")
    return a.size() == 1 ? "" : "ads " + what + " takes no words";
  if (what == "tap") return a.size() <= 2 ? "" : "ads tap [POSITION|UNIT]";
  return kUsage;
}

// The network's knobs set the stage (no launch, no frame: `ads fill` before `start` is in place
// for the boot's first requests); what the player does to an ad acts, then runs one frame.
CommandResult Run(Session& s, const Args& a) {
  const std::string& what = a[0];
  // `fail-show` is not among these: it prepares a later show, so like the knobs it neither needs a
  // launch nor runs a frame.
  const bool acts = what == "close" || what == "watch" || what == "tap";
  if (acts)
    if (CommandResult r = Launched(s); Failed(r)) return r;
  eng::AdNetwork& net = s.world().service<eng::AdNetwork>();
  if (what == "fill") {
    // Check has already turned away unknown format names, so the optional holds a value here; any
    // word but "on" can only be "off".
    net.SetFill(*eng::AdFormatFromName(a[1]), a[2] == "on");
  } else if (what == "latency") {
    double d = 0;
    ToNumber(a[1], d);
    net.SetLatency(d);
  } else if (what == "adapters") {
    // Built from this command's words alone and handed over as a whole, so an adapter named in an
    // earlier `ads adapters` is not carried into this report.
    std::vector<eng::AdapterStatus> report;
    for (size_t i = 1; i < a.size(); ++i) {
      eng::AdapterStatus st;
      SplitAdapter(a[i], st.className, st.ready);
      st.description = st.ready ? "Ready" : "Not ready";
      report.push_back(st);
    }
    net.SetAdapters(std::move(report));
  } else if (what == "close") {
    if (!net.CloseShownAd()) return CommandResult::Fail("no full-screen ad is on screen");
  } else if (what == "watch") {
    // Asked before WatchShownAd so the two failures get their own messages: nothing on screen, or
    // an ad without a reward.
    eng::FullScreenAd* ad = net.adOnScreen();
    if (!ad) return CommandResult::Fail("no full-screen ad is on screen");
    if (!net.WatchShownAd())
      return CommandResult::Fail(std::string("the ad on screen is an ") + eng::AdFormatName(ad->format()) +
                                 " ad, which has no reward to watch for");
  } else if (what == "fail-show") {
    net.FailNextShow();
  } else if (what == "tap" && a.size() == 1) {
    // Without a place, `ads tap` means the full-screen ad; with one, the branch below looks for a
    // banner and leaves any full-screen ad alone.
    if (!net.ClickShownAd()) return CommandResult::Fail("no full-screen ad is on screen");
  } else if (what == "tap") {
    // The player taps the banner, its content opens, and they come straight back.
    std::shared_ptr<eng::BannerView> shown;
    // Views that are not visible are passed over. If several visible ones match, the last in the
    // order of Banners() is tapped.
    for (auto& view : BannersAt(net, a[1]))
      if (view->visible()) shown = view;
    if (!shown) return CommandResult::Fail("no banner on screen at '" + a[1] + "' (" + BannerList(net) + ")");
    // Both calls happen before the frame that Settle runs, so the game sees the banner opened and
    // returned from within one command.
    shown->Tap();
    shown->ReturnFromContent();
  }
  // Reached only on success: a close, watch or tap that failed has returned above and no frame has
  // run for it.
  if (acts) s.Settle();
  return CommandResult::Ok();
}

const ScriptCommandRegistrar kAds({.name = "ads",
                                   .usage = kUsage,
                                   .help = "drive the simulated ad network: fill per format, latency, the adapter "
                                           "report; close, watch or tap the full-screen ad on screen; tap a banner "
                                           "on screen by position (top-left ...) or unit id; make the next "
                                           "full-screen show fail (close, watch and tap then run one frame)",
                                   .check = Check,
                                   .run = Run});

// expect banner POSITION|UNIT shown|hidden|loading|failed|none
std::string CheckBanner(const Args& a) {
  // Only the state word is checked. The place is free text, since it may be a unit id, so a
  // misspelt position is not refused here but matches no view.
  if (a.size() != 2) return a.size() < 2 ? "too few words" : "too many words";
  const std::string& state = a[1];
  if (state != "shown" && state != "hidden" && state != "loading" && state != "failed" && state != "none")
    return "a banner is shown, hidden, loading, failed or none";
  return "";
}

CommandResult ExpectBanner(Session& s, const Args& a) {
  eng::AdNetwork& net = s.world().service<eng::AdNetwork>();
  const auto views = BannersAt(net, a[0]);
  // For "none" there must be no view at all: even a failed or hidden one makes it false. For the
  // other states one matching view is enough, so with a shown and a hidden banner at the top, both
  // `expect banner top shown` and `expect banner top hidden` hold. The loop cannot rescue "none",
  // because BannerState does not return that word.
  bool holds = a[1] == "none" ? views.empty() : false;
  for (auto& view : views) holds = holds || a[1] == BannerState(*view);
  if (holds) return CommandResult::Ok();
  // The message lists the banners everywhere, not just at the place asked for, so a banner that
  // came up at another position shows in the failure.
  return Expected((a[1] == "none" ? std::string("no banner view") : "a banner " + a[1]) + " at '" + a[0] + "'",
                  BannerList(net));
}

const ExpectFormRegistrar kBannerForm({.word = "banner",
                                       .usage = "expect banner POSITION|UNIT shown|hidden|loading|failed|none",
                                       .help = "a banner view at the position (top, bottom, top-left, top-right, "
                                               "bottom-left, bottom-right, centre) or with the unit id is in that "
                                               "state; none: no live view there",
                                       .check = CheckBanner,
                                       .run = ExpectBanner});

// What a script reads: `expect value AdNetwork.onScreen rewarded`,
// `wait until AdNetwork.rewardedRequests >= 2`.
const bool kValues = [] {
  // The enclosing lambda runs once, to initialise kValues. What it registers are getters that look
  // up the network in the world they are given, so they hold no pointer to a world that a relaunch
  // may replace.
  eng::AddWorldValue<std::string>("AdNetwork", "onScreen", [](eng::World& w) -> std::string {
    eng::FullScreenAd* ad = w.service<eng::AdNetwork>().adOnScreen();
    return ad ? eng::AdFormatName(ad->format()) : "none";
  });
  // With no ad on screen this is an empty string, while onScreen above says "none".
  eng::AddWorldValue<std::string>("AdNetwork", "onScreenUnit", [](eng::World& w) -> std::string {
    eng::FullScreenAd* ad = w.service<eng::AdNetwork>().adOnScreen();
    return ad ? ad->unitId() : "";
  });
  // The length of the network's whole request list; the counters registered further down split by
  // format.
  eng::AddWorldValue<int>("AdNetwork", "requests", [](eng::World& w) {
    return static_cast<int>(w.service<eng::AdNetwork>().requests().size());
  });
  eng::AddWorldValue<int>("AdNetwork", "bannersShown", [](eng::World& w) {
    int n = 0;
    for (auto& view : w.service<eng::AdNetwork>().Banners()) n += view->visible() ? 1 : 0;
    return n;
  });
  const std::pair<const char*, eng::AdFormat> counts[] = {
      {"interstitialRequests", eng::AdFormat::Interstitial},
      {"bannerRequests", eng::AdFormat::Banner},
      {"mediumRequests", eng::AdFormat::MediumRectangle},
      {"rewardedRequests", eng::AdFormat::Rewarded},
      {"rewardedInterstitialRequests", eng::AdFormat::RewardedInterstitial},
      {"appOpenRequests", eng::AdFormat::AppOpen},
  };
  // By element, not a structured binding: clang 14 (the fuzz build) cannot capture one.
  for (const auto& entry : counts)
    eng::AddWorldValue<int>("AdNetwork", entry.first, [format = entry.second](eng::World& w) {
      return w.service<eng::AdNetwork>().RequestCount(format);
    });
  return true;
}();

const LookSectionRegistrar kAdsLook("ads", [](Session& s, std::vector<std::string>& lines) {
  eng::AdNetwork& net = s.world().service<eng::AdNetwork>();
  for (const auto& view : net.Banners()) {
    // Hidden, loading and failed views are left out, as this section tells what is on screen;
    // `expect banner` is the way to ask about those.
    if (!view->visible()) continue;
    lines.push_back(std::string("banner  ") + eng::BannerPositionName(view->position()) + " " +
                    std::to_string(eng::BannerWidth(view->size())) + "x" +
                    std::to_string(eng::BannerHeight(view->size())) + ": " + view->unitId());
  }
  // The line ends with the commands that fit the ad, and `ads watch` is offered only for the
  // rewarded formats.
  if (eng::FullScreenAd* ad = net.adOnScreen()) {
    lines.push_back(std::string("ad on screen  ") + eng::AdFormatName(ad->format()) + ": " + ad->unitId() +
                    (eng::IsRewardedFormat(ad->format()) ? "  (ads close | ads watch | ads tap)" : "  (ads close | ads tap)"));
  }
});

}  // namespace
}  // namespace app
