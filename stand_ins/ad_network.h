#pragma once
// The advertising network, simulated: what the ads manager asks of an ad network, and the knobs a
// test or a play script turns to decide what the network answers.
//
// The game side: Initialize() reports the adapters; CreateBanner() makes a banner view for a unit
// id, a size and a position code, which loads, shows, hides, moves and is destroyed;
// LoadFullScreen() loads an interstitial, rewarded, rewarded-interstitial or app-open ad for a unit
// id and completes with the ad or an error text; a full-screen ad can be asked whether it can be
// shown, shown (the rewarded formats with an earned-reward callback), destroyed, and tells its
// response information.
//
// Every answer (initialisation report, load completion, ad event, earned reward) is delivered as
// a network would from its own threads: posted to a queue that this service drains on the main
// thread at the start of each frame, inside the fault guard of the component that made the
// request. Answers for a component that is gone, or for a view or ad that was destroyed, are
// dropped. A request completes after the configured latency in game seconds, at the earliest at
// the start of the next frame; whether it fills, and its error text, are settled when it is sent.
//
// The simulation: the adapter report (by default one ready adapter whose class name contains
// "MobileAds"), fill or no fill per format, the latency, the error text of a failed load, and what
// a shown full-screen ad does: it stays on screen until the player closes it (CloseShownAd) or,
// for the rewarded formats, watches it to the end and earns the reward (WatchShownAd). While a
// full-screen ad is on screen the app is covered, as a phone's app is under an ad: it goes to the
// background when the ad opens and comes back when the ad is gone (AppServices::SetInBackground),
// unless coversApp is cleared.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"

namespace eng {

enum class AdFormat { Interstitial, Banner, MediumRectangle, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 6;
// The words scripts use: interstitial, banner, medium, rewarded, rewarded-interstitial, app-open.
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
bool IsRewardedFormat(AdFormat format);

struct AdapterStatus {
  std::string className;
  bool ready = true;
  std::string description;
};

enum class BannerSize { Standard, MediumRectangle };  // 320 x 50, 300 x 250
int BannerWidth(BannerSize size);
int BannerHeight(BannerSize size);

// Banner position codes.
enum BannerPosition : int {
  kBannerTop = 0,
  kBannerBottom = 1,
  kBannerTopLeft = 2,
  kBannerTopRight = 3,
  kBannerBottomLeft = 4,
  kBannerBottomRight = 5,
  kBannerCenter = 6,
};
const char* BannerPositionName(int code);  // "top-left" ..., "code 9" outside the codes

class AdNetwork;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onOpened;  // its full-screen content opened (the player tapped it)
  std::function<void()> onClosed;  // the player came back from that content

  // Sends a load (an empty request); a view shows its ad once loaded unless it is hidden.
  void Load();
  void Show();
  void Hide();
  // Moves it; a banner on screen moves at once (traced "moved to ...").
  void SetPosition(int code);
  // Off the screen for good; its pending answers are dropped.
  void Destroy();

  // The player taps the banner, then comes back from what it opened.
  void Tap();
  void ReturnFromContent();

  const std::string& unitId() const { return unitId_; }
  BannerSize size() const { return size_; }
  int position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }  // its last load found no ad
  bool hidden() const { return hidden_; }
  bool destroyed() const { return destroyed_; }
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  int loadsSent() const { return loads_; }

  BannerView(AdNetwork& network, Ref<Component> owner, std::string unitId, BannerSize size, int position);

 private:
  AdNetwork* network_;
  Ref<Component> owner_;
  std::string unitId_;
  BannerSize size_;
  int position_;
  bool loaded_ = false;
  bool failed_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool contentOpen_ = false;
  int loads_ = 0;
  uint64_t generation_ = 0;  // a newer load makes older answers stale
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  std::function<void(int64_t valueMicros)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;  // its full-screen content opened
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onFailedToShow;

  // Loaded, never shown, not destroyed, and no other full-screen ad on screen.
  bool CanShow() const;
  // Shows it; a rewarded format runs onEarnedReward when the player watches it to the end.
  // An ad that cannot be shown, or whose show the network fails (FailNextShow), answers with
  // onFailedToShow.
  void Show(std::function<void()> onEarnedReward = {});
  void Destroy();
  std::string ResponseInfo() const;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  int orientation() const { return orientation_; }
  bool shown() const { return shown_; }
  bool onScreen() const { return onScreen_; }
  bool destroyed() const { return destroyed_; }

  FullScreenAd(AdNetwork& network, Ref<Component> owner, AdFormat format, std::string unitId, int orientation,
               int responseNumber);

 private:
  friend class AdNetwork;
  AdNetwork* network_;
  Ref<Component> owner_;
  AdFormat format_;
  std::string unitId_;
  int orientation_;
  int responseNumber_;
  bool shown_ = false;
  bool onScreen_ = false;
  bool destroyed_ = false;
  std::function<void()> onEarnedReward_;
};

using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

// One request the network received (for tests, scripts and the trace).
struct AdRequest {
  AdFormat format;
  std::string unitId;
};

class AdNetwork : public Service {
 public:
  AdNetwork();

  // ---- Simulation controls
  void SetAdapters(std::vector<AdapterStatus> adapters) { adapters_ = std::move(adapters); }
  const std::vector<AdapterStatus>& adapters() const { return adapters_; }
  void SetFill(AdFormat format, bool fill) { fill_[static_cast<int>(format)] = fill; }
  bool fill(AdFormat format) const { return fill_[static_cast<int>(format)]; }
  void SetLatency(double gameSeconds) { latency_ = gameSeconds > 0 ? gameSeconds : 0; }
  double latency() const { return latency_; }
  void SetErrorText(std::string text) { errorText_ = std::move(text); }
  const std::string& errorText() const { return errorText_; }
  enum class ShownAd { StaysOnScreen, ClosedAtOnce, WatchedToEnd };
  void SetShownAdBehaviour(ShownAd b) { shownAd_ = b; }
  bool coversApp = true;

  // ---- The game's side
  void Initialize(Component& owner, std::function<void(const std::vector<AdapterStatus>&)> done);
  std::shared_ptr<BannerView> CreateBanner(Component& owner, std::string unitId, BannerSize size, int position);
  void LoadFullScreen(Component& owner, AdFormat format, std::string unitId, FullScreenLoaded done,
                      int orientation = 0);

  // ---- The player
  // Closes the full-screen ad on screen; false when there is none.
  bool CloseShownAd();
  // Watches the rewarded ad on screen to the end: the reward is earned, then the ad closes.
  // False when no ad of a rewarded format is on screen.
  bool WatchShownAd();
  // Taps the full-screen ad on screen (its clicked event); false when there is none.
  bool ClickShownAd();
  // The next full-screen show fails: the ad answers onFailedToShow and is spent, nothing shows.
  void FailNextShow() { failNextShow_ = true; }
  bool failNextShow() const { return failNextShow_; }

  // ---- What the screen shows
  FullScreenAd* adOnScreen() const { return onScreen_.get(); }
  std::vector<std::shared_ptr<BannerView>> Banners() const;  // live views, oldest first
  const std::vector<AdRequest>& requests() const { return requests_; }
  int RequestCount(AdFormat format) const;
  int initializations() const { return initializations_; }

  // The hand-over to the main thread, drained at the start of every frame.
  MainThreadQueue& queue() { return queue_; }
  void BeginFrame(World& world) override;

 private:
  friend class BannerView;
  friend class FullScreenAd;
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> fire;
  };
  void After(double seconds, std::function<void()> fire);
  // Posts fn to run on the main thread inside owner's fault guard, while the owner lives.
  void Deliver(const Ref<Component>& owner, std::function<void()> fn);
  void Record(AdFormat format, const std::string& unitId);
  void Shown(FullScreenAd& ad);
  void Finish(FullScreenAd& ad, bool rewarded);
  void Trace(std::string_view kind, std::string_view subject, std::string_view detail = {});
  void Cover(bool covered);

  std::vector<AdapterStatus> adapters_;
  bool fill_[kAdFormatCount];
  double latency_ = 0;
  std::string errorText_ = "No fill.";
  ShownAd shownAd_ = ShownAd::StaysOnScreen;
  bool failNextShow_ = false;
  std::vector<Timer> timers_;  // a heap
  uint64_t order_ = 0;
  MainThreadQueue queue_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::shared_ptr<FullScreenAd> onScreen_;
  std::vector<AdRequest> requests_;
  int responses_ = 0;
  int initializations_ = 0;
};

}  // namespace eng
