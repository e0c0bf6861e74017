/*
 * Simulates a mobile ad network in memory. Load requests become timers on game time, and their
 * answers are callbacks posted to a queue; BeginFrame fires the due timers and then drains that
 * queue. Whether a request is filled is settled when it is made, though the answer waits for the
 * latency. At most one full-screen ad is on screen, held by the network, and showing, clicking and
 * closing it are reported through the same queue. Callbacks to the game pass through Deliver,
 * which ties them to the component that asked.
 */
#include "stand_ins/ad_network.h"

#include <algorithm>

#include "engine/services/app.h"

namespace eng {

namespace {
// Indexed by the enum's value, so the order must follow AdFormat.
constexpr const char* kFormatNames[kAdFormatCount] = {"interstitial", "banner",  "medium",
                                                      "rewarded",     "rewarded-interstitial", "app-open"};
constexpr const char* kPositionNames[] = {"top",         "bottom",       "top-left", "top-right",
                                          "bottom-left", "bottom-right", "centre"};

// Orders timers for the standard heap functions, which keep the greatest element in front. Calling
// the later timer smaller puts the earliest due in front, and equal times fire in the order they
// were added.
struct TimerLater {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};

double Now() {
  World* w = World::CurrentOrNull();
  // With no world the clock reads 0, so a timer set then with a 0.5 s delay falls due at game time
  // 0.5.
  return w ? w->gameTime() : 0.0;
}
}  // namespace

const char* AdFormatName(AdFormat format) { return kFormatNames[static_cast<int>(format)]; }

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (int i = 0; i < kAdFormatCount; ++i)
    if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
  return std::nullopt;
}

bool IsRewardedFormat(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

int BannerWidth(BannerSize size) { return size == BannerSize::Standard ? 320 : 300; }
int BannerHeight(BannerSize size) { return size == BannerSize::Standard ? 50 : 250; }

const char* BannerPositionName(int code) {
  if (code >= 0 && code <= kBannerCenter) return kPositionNames[code];
  return "unknown position";
}

// ---------------------------------------------------------------------------------------------
// Banner views

BannerView::BannerView(AdNetwork& network, Ref<Component> owner, std::string unitId, BannerSize size, int position)
    : network_(&network), owner_(std::move(owner)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::Load() {
  if (destroyed_) return;
  ++loads_;
  // Each load outdates the one before: if a second Load takes number 2 while the first is pending,
  // the answer carrying 1 is dropped.
  const uint64_t generation = ++generation_;
  const AdFormat format = size_ == BannerSize::Standard ? AdFormat::Banner : AdFormat::MediumRectangle;
  network_->Record(format, unitId_);
  // Held weakly, so a pending timer does not keep alive a banner the game has let go.
  std::weak_ptr<BannerView> weak = weak_from_this();
  AdNetwork* network = network_;
  // Fill and error text are read now, so changing the settings during the latency does not alter
  // this request.
  const bool filled = network_->fill(format);
  std::string error = network_->errorText();
  network_->After(network_->latency(), [weak, generation, filled, error, network] {
    auto self = weak.lock();
    if (!self || self->destroyed_ || self->generation_ != generation) return;
    // A failed reload leaves loaded_ as it was, so an ad from an earlier load is kept.
    self->failed_ = !filled;
    if (filled) {
      self->loaded_ = true;
      network->Trace("ad.banner", self->unitId_, self->visible() ? "loaded, visible" : "loaded, hidden");
      network->Deliver(self->owner_, [weak] {
        // Checked again, because the game may destroy the view between the posting and the call.
        auto view = weak.lock();
        if (view && !view->destroyed_ && view->onLoaded) view->onLoaded();
      });
    } else {
      network->Trace("ad.banner", self->unitId_, "failed: " + error);
      network->Deliver(self->owner_, [weak, error] {
        auto view = weak.lock();
        if (view && !view->destroyed_ && view->onFailedToLoad) view->onFailedToLoad(error);
      });
    }
  });
}

void BannerView::Show() {
  if (destroyed_ || !hidden_) return;
  // The flag changes even before an ad has loaded; the load's own trace then reports whether it is
  // visible.
  hidden_ = false;
  if (loaded_) network_->Trace("ad.banner", unitId_, std::string("shown at ") + BannerPositionName(position_));
}

void BannerView::Hide() {
  if (destroyed_ || hidden_) return;
  hidden_ = true;
  if (loaded_) network_->Trace("ad.banner", unitId_, "hidden");
}

void BannerView::SetPosition(int code) {
  if (destroyed_ || position_ == code) return;
  position_ = code;
  if (visible()) network_->Trace("ad.banner", unitId_, std::string("moved to ") + BannerPositionName(position_));
}

void BannerView::Destroy() {
  if (destroyed_) return;
  // Only a flag is set, as the game may still hold the view. Later calls and pending answers test
  // it and do nothing.
  destroyed_ = true;
  network_->Trace("ad.banner", unitId_, "destroyed");
}

void BannerView::Tap() {
  // contentOpen_ pairs each tap with one return: further taps are ignored until ReturnFromContent
  // clears it.
  if (!visible() || contentOpen_) return;
  contentOpen_ = true;
  network_->Trace("ad.banner", unitId_, "tapped");
  std::weak_ptr<BannerView> weak = weak_from_this();
  network_->Deliver(owner_, [weak] {
    auto view = weak.lock();
    if (view && !view->destroyed_ && view->onOpened) view->onOpened();
  });
}

void BannerView::ReturnFromContent() {
  if (!contentOpen_) return;
  contentOpen_ = false;
  std::weak_ptr<BannerView> weak = weak_from_this();
  network_->Deliver(owner_, [weak] {
    auto view = weak.lock();
    if (view && !view->destroyed_ && view->onClosed) view->onClosed();
  });
}

// ---------------------------------------------------------------------------------------------
// Full-screen ads

FullScreenAd::FullScreenAd(AdNetwork& network, Ref<Component> owner, AdFormat format, std::string unitId,
                           int orientation, int responseNumber)
    : network_(&network),
      owner_(std::move(owner)),
      format_(format),
      unitId_(std::move(unitId)),
      orientation_(orientation),
      responseNumber_(responseNumber) {}

bool FullScreenAd::CanShow() const { return !shown_ && !destroyed_ && network_->onScreen_ == nullptr; }

void FullScreenAd::Show(std::function<void()> onEarnedReward) {
  if (!CanShow()) {
    // Destroyed is tested first, so an ad both shown and destroyed reports that it was destroyed.
    std::string error = destroyed_ ? "The ad was destroyed."
                        : shown_   ? "The ad has already been shown."
                                   : "Another full-screen ad is on screen.";
    // Captured strongly, unlike the banners, so the ad lives until its callback has run even if
    // the game drops it.
    auto self = shared_from_this();
    network_->Deliver(owner_, [self, error] {
      if (self->onFailedToShow) self->onFailedToShow(error);
    });
    return;
  }
  if (network_->failNextShow_) {
    // Cleared on use, so one request for failure spoils one show.
    network_->failNextShow_ = false;
    shown_ = true;  // spent: an ad whose show failed does not show later
    const std::string error = "The ad failed to show.";
    network_->Trace("ad.showfailed", AdFormatName(format_), unitId_ + ": " + error);
    auto self = shared_from_this();
    network_->Deliver(owner_, [self, error] {
      if (self->onFailedToShow) self->onFailedToShow(error);
    });
    return;
  }
  // Both flags are set before Shown, which may close the ad at once; Finish then clears onScreen_,
  // and setting it afterwards would leave it stuck.
  shown_ = true;
  onScreen_ = true;
  // For other formats the reward function is dropped, so it cannot be called.
  if (IsRewardedFormat(format_)) onEarnedReward_ = std::move(onEarnedReward);
  network_->Shown(*this);
}

// A destroyed ad that is on screen plays to its end: only the game's handle is released.
void FullScreenAd::Destroy() { destroyed_ = true; }

std::string FullScreenAd::ResponseInfo() const {
  return std::string("simulated network, ") + AdFormatName(format_) + " response " + std::to_string(responseNumber_) +
         " for " + unitId_;
}

// ---------------------------------------------------------------------------------------------
// The network

AdNetwork::AdNetwork() {
  adapters_ = {{"SimulatedMobileAdsAdapter", true, "Ready"}};
  std::fill(std::begin(fill_), std::end(fill_), true);
}

void AdNetwork::After(double seconds, std::function<void()> fire) {
  timers_.push_back({Now() + seconds, order_++, std::move(fire)});
  std::push_heap(timers_.begin(), timers_.end(), TimerLater{});
}

void AdNetwork::Deliver(const Ref<Component>& owner, std::function<void()> fn) {
  queue_.Post([owner, fn = std::move(fn)] {
    // The owner is looked up when the answer runs, not when it is posted; if the component is gone
    // by then, the answer is dropped.
    Component* c = owner.get();
    if (!c) return;
    c->world().Guard(c, "ad network answer", fn);
  });
}

void AdNetwork::Record(AdFormat format, const std::string& unitId) {
  requests_.push_back({format, unitId});
  Trace("ad.request", AdFormatName(format), unitId);
}

void AdNetwork::Trace(std::string_view kind, std::string_view subject, std::string_view detail) {
  TraceEvent(kind, subject, detail);
}

int AdNetwork::RequestCount(AdFormat format) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](auto& r) { return r.format == format; }));
}

void AdNetwork::Initialize(Component& owner, std::function<void(const std::vector<AdapterStatus>&)> done) {
  ++initializations_;
  Ref<Component> who(owner);
  After(latency_, [this, who, done = std::move(done)] {
    // Copied when the timer fires, so adapter changes made during the latency are in the report.
    std::vector<AdapterStatus> report = adapters_;
    Deliver(who, [done, report] { done(report); });
  });
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(Component& owner, std::string unitId, BannerSize size, int position) {
  auto view = std::make_shared<BannerView>(*this, Ref<Component>(owner), std::move(unitId), size, position);
  // The list holds weak references, so dead entries are cleared at each creation. Testing
  // expired() first keeps lock() from giving null.
  std::erase_if(banners_, [](auto& w) { return w.expired() || w.lock()->destroyed(); });
  banners_.push_back(view);
  return view;
}

void AdNetwork::LoadFullScreen(Component& owner, AdFormat format, std::string unitId, FullScreenLoaded done,
                               int orientation) {
  Record(format, unitId);
  Ref<Component> who(owner);
  const bool filled = fill(format);
  std::string error = errorText_;
  After(latency_, [this, who, format, filled, error, unitId = std::move(unitId), done = std::move(done), orientation] {
    if (filled) {
      auto ad = std::make_shared<FullScreenAd>(*this, who, format, unitId, orientation, ++responses_);
      Trace("ad.loaded", AdFormatName(format), unitId);
      Deliver(who, [done, ad] { done(ad, std::string()); });
    } else {
      Trace("ad.failed", AdFormatName(format), unitId + ": " + error);
      Deliver(who, [done, error] { done(nullptr, error); });
    }
  });
}

void AdNetwork::Shown(FullScreenAd& ad) {
  // This reference keeps the ad alive while it is on screen and makes CanShow false for all
  // others.
  onScreen_ = ad.shared_from_this();
  Trace("ad.shown", AdFormatName(ad.format()), ad.unitId());
  auto self = onScreen_;
  Deliver(ad.owner_, [self] {
    if (self->onOpened) self->onOpened();
  });
  Deliver(ad.owner_, [self] {
    if (self->onImpression) self->onImpression();
  });
  Deliver(ad.owner_, [self] {
    if (self->onPaid) self->onPaid(1000);
  });
  // Posted after the three callbacks, so the game hears that the ad opened before the app goes to
  // the background.
  Cover(true);
  if (shownAd_ == ShownAd::ClosedAtOnce) CloseShownAd();
  // A format without a reward cannot be watched to the end; WatchShownAd then returns false and
  // the ad is simply closed.
  if (shownAd_ == ShownAd::WatchedToEnd && !WatchShownAd()) CloseShownAd();
}

void AdNetwork::Finish(FullScreenAd& ad, bool rewarded) {
  // The parameter refers to the object onScreen_ holds, so this copy must be taken before the
  // reset, which could otherwise free it.
  auto self = onScreen_;
  // Released before the callbacks run, so a handler for the closing can already show the next ad.
  onScreen_.reset();
  ad.onScreen_ = false;
  Trace("ad.closed", AdFormatName(ad.format()), rewarded ? "watched to the end" : "closed");
  // The reward is posted ahead of the closing, so onClosed can rely on it having been handed out.
  if (rewarded) {
    Deliver(ad.owner_, [self] {
      if (self->onEarnedReward_) self->onEarnedReward_();
    });
  }
  Deliver(ad.owner_, [self] {
    if (self->onClosed) self->onClosed();
  });
  Cover(false);
}

void AdNetwork::Cover(bool covered) {
  if (!coversApp) return;
  queue_.Post([covered] {
    // The world is looked up when the queue runs, as the one present at posting may be gone.
    if (World* w = World::CurrentOrNull()) w->service<AppServices>().SetInBackground(covered);
  });
}

bool AdNetwork::CloseShownAd() {
  if (!onScreen_) return false;
  Finish(*onScreen_, false);
  return true;
}

bool AdNetwork::WatchShownAd() {
  if (!onScreen_ || !IsRewardedFormat(onScreen_->format())) return false;
  Finish(*onScreen_, true);
  return true;
}

bool AdNetwork::ClickShownAd() {
  if (!onScreen_) return false;
  Trace("ad.clicked", AdFormatName(onScreen_->format()), onScreen_->unitId());
  auto self = onScreen_;
  Deliver(self->owner_, [self] {
    if (self->onClicked) self->onClicked();
  });
  return true;
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::Banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (auto& w : banners_)
    if (auto v = w.lock(); v && !v->destroyed()) out.push_back(v);
  return out;
}

void AdNetwork::BeginFrame(World& world) {
  // The small margin absorbs rounding: a timer due at 0.1 + 0.2 lies a hair above 0.3 and would
  // otherwise wait another frame.
  const double now = world.gameTime() + 1e-9;
  while (!timers_.empty() && timers_.front().due <= now) {
    std::pop_heap(timers_.begin(), timers_.end(), TimerLater{});
    // Taken out of the heap before it fires, because the callback may add timers and so move the
    // vector's storage. A timer added with no delay still fires in this loop.
    Timer t = std::move(timers_.back());
    timers_.pop_back();
    t.fire();
  }
  // Drained after the timers, so answers they post reach the game in the same frame.
  queue_.Drain();
}

}  // namespace eng
