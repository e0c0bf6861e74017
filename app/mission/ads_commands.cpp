// Play-script commands that drive the simulated ad network, and the `look` lines of what the ads
// put on screen.
#include <string>

#include "app/harness/look.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "stand_ins/ad_network.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "ads fill FORMAT on|off | ads latency SECONDS | ads adapters NAME:ready|notready ... | ads close | ads watch";

bool SplitAdapter(const std::string& word, std::string& name, bool& ready) {
  const size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  name = word.substr(0, colon);
  const std::string state = word.substr(colon + 1);
  if (state != "ready" && state != "notready") return false;
  ready = state == "ready";
  return true;
}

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
    double d;
    if (a.size() != 2 || !ToNumber(a[1], d) || d < 0) return "ads latency SECONDS (0 or more)";
    return "";
  }
  if (what == "adapters") {
    if (a.size() < 2) return "ads adapters NAME:ready|notready ...";
    std::string name;
    bool ready;
    for (size_t i = 1; i < a.size(); ++i)
      if (!SplitAdapter(a[i], name, ready)) return "'" + a[i] + "' is not NAME:ready or NAME:notready";
    return "";
  }
  if (what == "close" || what == "watch") return a.size() == 1 ? "" : "ads " + what + " takes no words";
  return kUsage;
}

CommandResult Run(Session& s, const Args& a) {
  eng::AdNetwork& net = s.world().service<eng::AdNetwork>();
  const std::string& what = a[0];
  if (what == "fill") {
    net.SetFill(*eng::AdFormatFromName(a[1]), a[2] == "on");
  } else if (what == "latency") {
    double d = 0;
    ToNumber(a[1], d);
    net.SetLatency(d);
  } else if (what == "adapters") {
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
    eng::FullScreenAd* ad = net.adOnScreen();
    if (!ad) return CommandResult::Fail("no full-screen ad is on screen");
    if (!net.WatchShownAd())
      return CommandResult::Fail(std::string("the ad on screen is an ") + eng::AdFormatName(ad->format()) +
                                 " ad, which has no reward to watch for");
  }
  return CommandResult::Ok();
}

const ScriptCommandRegistrar kAds({.name = "ads",
                                   .usage = kUsage,
                                   .help = "drive the simulated ad network: fill per format, latency, the adapter "
                                           "report; close or watch the full-screen ad on screen",
                                   .check = Check,
                                   .run = Run});

const LookSectionRegistrar kAdsLook("ads", [](Session& s, std::vector<std::string>& lines) {
  eng::AdNetwork& net = s.world().service<eng::AdNetwork>();
  for (const auto& view : net.Banners()) {
    if (!view->visible()) continue;
    lines.push_back(std::string("banner  ") + eng::BannerPositionName(view->position()) + " " +
                    std::to_string(eng::BannerWidth(view->size())) + "x" +
                    std::to_string(eng::BannerHeight(view->size())) + ": " + view->unitId());
  }
  if (eng::FullScreenAd* ad = net.adOnScreen()) {
    lines.push_back(std::string("ad on screen  ") + eng::AdFormatName(ad->format()) + ": " + ad->unitId() +
                    (eng::IsRewardedFormat(ad->format()) ? "  (ads close | ads watch)" : "  (ads close)"));
  }
});

}  // namespace
}  // namespace app
