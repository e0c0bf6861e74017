/*
 * Keeps the menu's state in the persistent store and treats the widgets as a view of it. A profile
 * handler clears a group of markers, stores the chosen index and lights the matching marker, while
 * OnFrame copies stored values back to labels and markers. OnFirstFrame builds the view by calling
 * the same handlers with the stored values, so the start and a button press share one path. Name
 * and age go the other way, from the widget's text into the store. The paint and rim selections
 * are held in statics that the garage methods read.
 */
#include "frontend/main_menu.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "ads/admob_ads_manager.h"
#include "engine/data/store.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"

ROADHAUL_REGISTER(Main_Menu)

void qwqwqw::Describe(eng::RecordBuilder<qwqwqw>& r) {
  r.Field("Pannels", &qwqwqw::Pannels)
      .Field("Name", &qwqwqw::Name)
      .Field("Names", &qwqwqw::Names)
      .Field("Age", &qwqwqw::Age)
      .Field("Ages", &qwqwqw::Ages)
      .Field("Gender", &qwqwqw::Gender)
      .Field("AvatorSel", &qwqwqw::AvatorSel)
      .Field("FlagSel", &qwqwqw::FlagSel)
      .Field("Avator", &qwqwqw::Avator)
      .Field("Flag", &qwqwqw::Flag)
      .Field("Exit", &qwqwqw::Exit);
}

void qwqwq::Describe(eng::RecordBuilder<qwqwq>& r) {
  r.Field("control", &qwqwq::control).Field("Sound", &qwqwq::Sound);
}

void qwaqwq::Describe(eng::RecordBuilder<qwaqwq>& r) {
  r.Field("body", &qwaqwq::body)
      .Field("selectRim", &qwaqwq::selectRim)
      .Field("SelectTexture", &qwaqwq::SelectTexture)
      .Field("Sorry", &qwaqwq::Sorry)
      .Field("Congratulation", &qwaqwq::Congratulation)
      .Field("Lock1", &qwaqwq::Lock1)
      .Field("Lock2", &qwaqwq::Lock2)
      .Field("WatchRim", &qwaqwq::WatchRim)
      .Field("BuyRim", &qwaqwq::BuyRim)
      .Field("WatchTexture", &qwaqwq::WatchTexture)
      .Field("BuyTexture", &qwaqwq::BuyTexture)
      .Field("bodyTexture", &qwaqwq::bodyTexture)
      .Field("texture", &qwaqwq::texture)
      .Field("rims", &qwaqwq::rims)
      .Field("textureLock", &qwaqwq::textureLock)
      .Field("Rimlock", &qwaqwq::Rimlock)
      .Field("Rims", &qwaqwq::Rims)
      .Field("textures", &qwaqwq::textures);
}

void Links::Describe(eng::RecordBuilder<Links>& r) {
  r.Field("StoreDetails", &Links::StoreDetails)
      .Field("PrivacyPolicy", &Links::PrivacyPolicy)
      .Field("DeveloperPage", &Links::DeveloperPage)
      .Field("ThisApp", &Links::ThisApp)
      .Field("OtherGame", &Links::OtherGame);
}

void Main_Menu::Describe(eng::TypeBuilder<Main_Menu>& t) {
  t.Static("ins", &Main_Menu::ins).Static("textureIndex", &Main_Menu::textureIndex).Static("Rimindex", &Main_Menu::Rimindex);
  t.Field("Profile", &Main_Menu::Profile)
      .Field("Setting", &Main_Menu::Setting)
      .Field("Garage", &Main_Menu::Garage)
      .Field("Click", &Main_Menu::Click)
      .Field("Coins", &Main_Menu::Coins)
      .Field("TexturePrice", &Main_Menu::TexturePrice)
      .Field("RimPrice", &Main_Menu::RimPrice)
      .Field("Pannel", &Main_Menu::Pannel)
      .Field("Link", &Main_Menu::Link);
  // Operations are registered under these strings, and a caller by name depends on the exact
  // spelling. PlayClick, StepAge, Open and RequestReward are not listed, so they can be reached
  // only from this class.
  t.Op("IncreaseAge", &Main_Menu::IncreaseAge)
      .Op("DecreaseAge", &Main_Menu::DecreaseAge)
      .Op("Avator", &Main_Menu::Avator)
      .Op("avatorFalse", &Main_Menu::avatorFalse)
      .Op("Flag", &Main_Menu::Flag)
      .Op("FlagFalse", &Main_Menu::FlagFalse)
      .Op("Gender", &Main_Menu::Gender)
      .Op("GenderFalse", &Main_Menu::GenderFalse)
      .Op("Profile_Pannel", &Main_Menu::Profile_Pannel)
      .Op("Main_Pannel", &Main_Menu::Main_Pannel)
      .Op("accept", &Main_Menu::accept)
      .Op("compPro", &Main_Menu::compPro)
      .Op("Control", &Main_Menu::Control)
      .Op("Sound", &Main_Menu::Sound)
      .Op("RateUS", &Main_Menu::RateUS)
      .Op("PrivayPolicy", &Main_Menu::PrivayPolicy)
      .Op("MoreGames", &Main_Menu::MoreGames)
      .Op("ModeGames", &Main_Menu::ModeGames)
      .Op("Utm", &Main_Menu::Utm)
      .Op("Quit", &Main_Menu::Quit)
      .Op("inter", &Main_Menu::inter)
      .Op("rect", &Main_Menu::rect)
      .Op("Hiderect", &Main_Menu::Hiderect)
      .Op("ShowREwardFor500", &Main_Menu::ShowREwardFor500)
      .Op("BodeTexture", &Main_Menu::BodeTexture)
      .Op("SetTexture", &Main_Menu::SetTexture)
      .Op("PriceTexture", &Main_Menu::PriceTexture)
      .Op("buyTexture", &Main_Menu::buyTexture)
      .Op("rewardTexture", &Main_Menu::rewardTexture)
      .Op("Wheel", &Main_Menu::Wheel)
      .Op("SetRim", &Main_Menu::SetRim)
      .Op("PriceRim", &Main_Menu::PriceRim)
      .Op("buyRim", &Main_Menu::buyRim)
      .Op("rewardRim", &Main_Menu::rewardRim);
}

namespace {

void AllInactive(const eng::List<eng::Ref<eng::SceneObject>>& list) {
  for (const auto& o : list) o->SetActive(false);
}

}  // namespace

void Main_Menu::PlayClick() { Click->Play(); }

// The order matters: defaults are stored first, then read back into the widgets, and only
// afterwards does OnFrame start copying the name field into the store.
void Main_Menu::OnFirstFrame() {
  eng::PersistentStore& store = world().store();
  Hiderect();
  store.SetInt(keys::kCompPro, 0);
  eng::VehicleSettings::engineOnCreation = false;
  // LevelSelection plays the click and asks for the banner through this reference.
  ins = this;
  if (store.GetInt(keys::kOnce) == 1) {
    AllInactive(Pannel);
    // This test has to come before the one for 1, which resets the key to 0. The other way round,
    // the reset would make both tests match in one start and light Pannel[2] on top of Pannel[1].
    if (store.GetInt(keys::kProfile) == 0) Pannel[2]->SetActive(true);
    if (store.GetInt(keys::kProfile) == 1) {
      Pannel[1]->SetActive(true);
      store.SetInt(keys::kProfile, 0);
    }
  }
  // The key turns 1 only in accept(), so until the player accepts, each menu start writes the
  // defaults again and returns to Pannel[0].
  if (store.GetInt(keys::kOnce) == 0) {
    rect();
    AllInactive(Pannel);
    Pannel[0]->SetActive(true);
    store.SetFloat(keys::kSound, 1.0f);
    store.SetInt(keys::kTextValue, 18);
    store.SetString(keys::kName, "Write Your Name......");
    // BodeTexture(0) must run first because buyTexture grants whichever paint textureIndex points
    // at, and takes no cash for it. The rim pair below works the same way through Rimindex.
    BodeTexture(0);
    buyTexture();
    Wheel(0);
    buyRim();
  }
  Profile.Exit->SetActive(false);
  // Without this, the first OnFrame would replace the stored name with whatever text the field
  // came with.
  Profile.Name->SetText(store.GetString(keys::kName));
  Profile.Age->SetText(std::to_string(store.GetInt(keys::kTextValue)));
  // The button handlers are reused here, so each one also writes the value it was just given back
  // to the store.
  Avator(store.GetInt(keys::kAvator));
  Flag(store.GetInt(keys::kFlag));
  Gender(store.GetInt(keys::kGender));
  Control(store.GetInt(keys::kControl));
  Setting.Sound->SetValue(store.GetFloat(keys::kSound));
  Profile_Pannel(0);
  BodeTexture(store.GetInt(keys::kTexture));
  Wheel(store.GetInt(keys::kWheel));
  // Wheel ends in SetRim, which switches off the paint markers as well as the rim markers, so the
  // paint marker has to be lit again after it.
  Garage.texture[store.GetInt(keys::kTexture)]->SetActive(true);
  Garage.rims[store.GetInt(keys::kWheel)]->SetActive(true);
}

// Markers are only switched on here, never off; clearing the previous one is left to the handlers.
// The labels follow the store, so cash or age changed elsewhere shows on the next frame.
void Main_Menu::OnFrame() {
  eng::PersistentStore& store = world().store();
  const std::string cash = std::to_string(store.GetInt(keys::kTotalCash));
  for (const auto& label : Coins) label->SetText(cash);
  store.SetString(keys::kName, Profile.Name->text);
  Profile.Names->SetText(store.GetString(keys::kName));
  Profile.Ages->SetText(std::to_string(store.GetInt(keys::kTextValue)));
  Profile.Gender[store.GetInt(keys::kGender)]->SetActive(true);
  Profile.AvatorSel[store.GetInt(keys::kAvator)]->SetActive(true);
  Profile.Avator[store.GetInt(keys::kAvator)]->SetActive(true);
  Profile.FlagSel[store.GetInt(keys::kFlag)]->SetActive(true);
  Profile.Flag[store.GetInt(keys::kFlag)]->SetActive(true);
}

// ---- Profile

void Main_Menu::IncreaseAge() {
  PlayClick();
  StepAge(+1);
}

void Main_Menu::DecreaseAge() {
  PlayClick();
  StepAge(-1);
}

// Works on the label's text, not on the stored age, so the label must already hold a number. The
// whole text has to parse: "18" with +1 gives 19, while "18a" or an empty text raises the fault
// and leaves label and store as they were.
void Main_Menu::StepAge(int by) {
  const std::string& text = Profile.Age->text;
  int32_t age = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    eng::RaiseFault("the age '" + text + "' is not a whole number");
  // No lower or upper limit, but the age stops at the ends of its range instead of wrapping.
  const int64_t next = int64_t{age} + by;
  // At the upper end, 2147483647 plus 1 is 2147483648 in 64 bits and is clamped back to
  // 2147483647.
  age = static_cast<int32_t>(std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  Profile.Age->SetText(std::to_string(age));
  world().store().SetInt(keys::kTextValue, age);
}

// Both the clearing and the storing are needed because OnFrame relights the stored index every
// frame. Going from 2 to 4 without the store write would bring marker 2 back beside marker 4. Flag
// and Gender follow the same pattern.
void Main_Menu::Avator(int i) {
  PlayClick();
  avatorFalse();
  world().store().SetInt(keys::kAvator, i);
  Profile.AvatorSel[i]->SetActive(true);
  Profile.Avator[i]->SetActive(true);
}

void Main_Menu::avatorFalse() {
  AllInactive(Profile.AvatorSel);
  AllInactive(Profile.Avator);
}

void Main_Menu::Flag(int i) {
  PlayClick();
  FlagFalse();
  world().store().SetInt(keys::kFlag, i);
  Profile.FlagSel[i]->SetActive(true);
  Profile.Flag[i]->SetActive(true);
}

void Main_Menu::FlagFalse() {
  AllInactive(Profile.FlagSel);
  AllInactive(Profile.Flag);
}

void Main_Menu::Gender(int i) {
  PlayClick();
  GenderFalse();
  world().store().SetInt(keys::kGender, i);
  Profile.Gender[i]->SetActive(true);
}

void Main_Menu::GenderFalse() { AllInactive(Profile.Gender); }

void Main_Menu::Profile_Pannel(int i) {
  PlayClick();
  AllInactive(Profile.Pannels);
  Profile.Pannels[i]->SetActive(true);
}

// Takes the panel object itself, not an index, so the caller decides what is shown; only the
// panels in `Pannel` are switched off first.
void Main_Menu::Main_Pannel(eng::SceneObject& pannel) {
  PlayClick();
  AllInactive(Pannel);
  pannel.SetActive(true);
}

// Ends the first-start state; the effect shows at the next menu start, when OnFirstFrame takes its
// other branch.
void Main_Menu::accept() {
  PlayClick();
  world().store().SetInt(keys::kOnce, 1);
}

// Lasts for this visit to the menu: OnFirstFrame sets the key back to 0 and hides Exit again.
void Main_Menu::compPro() {
  world().store().SetInt(keys::kCompPro, 1);
  Profile.Exit->SetActive(true);
}

// ---- Settings

void Main_Menu::Control(int i) {
  PlayClick();
  AllInactive(Setting.control);
  // The markers are already cleared at this point, so an index outside 0 to 2 leaves none lit,
  // while the input mode and the stored choice stay as they were.
  if (i < 0 || i > 2) return;
  Setting.control[i]->SetActive(true);
  eng::VehicleSettings::inputMode = static_cast<eng::InputMode>(i);
  world().store().SetInt(keys::kControl, i);
}

// Reads the slider, applies its value at once and stores it, so that OnFirstFrame can put the
// slider back to the same position.
void Main_Menu::Sound() {
  PlayClick();
  const float volume = Setting.Sound->value;
  world().service<eng::Audio>().SetMasterVolume(volume);
  world().store().SetFloat(keys::kSound, volume);
}

// ---- Links and quitting

namespace {

// The application identifier as it may stand in a query: anything but letters, digits and
// "._-~" is percent-encoded, so an identifier cannot add keys or change the address.
std::string QueryValue(const std::string& value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned because std::isalnum is undefined for negative values and a
  // negative byte would give a negative index into kHex.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: '&' is 0x26, so 0x26 >> 4 is 2 and 0x26 & 15 is 6, which gives
      // "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

void Main_Menu::Open(const std::string& address) { world().service<eng::AppServices>().OpenAddress(address); }

void Main_Menu::RateUS() {
  PlayClick();
  // Only the identifier is encoded; StoreDetails is already an address, and encoding it would
  // destroy its separators.
  Open(Link.StoreDetails + QueryValue(world().service<eng::AppServices>().applicationId()));
}

void Main_Menu::PrivayPolicy() {
  PlayClick();
  Open(Link.PrivacyPolicy);
}

void Main_Menu::MoreGames() {
  PlayClick();
  Open(Link.DeveloperPage);
}

void Main_Menu::ModeGames() {
  PlayClick();
  Open(Link.ThisApp);
}

void Main_Menu::Utm() { Open(Link.OtherGame); }

void Main_Menu::Quit() {
  PlayClick();
  world().service<eng::AppServices>().Quit();
}

// ---- Ad hooks

void Main_Menu::inter() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.LoadInterstitialAd();
  ads.ShowInterstitialAd();
}

// Called on a first start and by LevelSelection when a level is picked; the next menu start takes
// the banner down through Hiderect.
void Main_Menu::rect() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.LoadMediumBanner();
  ads.showmediumbanner();
}

void Main_Menu::Hiderect() { AdmobAdsManager::Instance->HideMediumBannerEvent(); }

// RewardType is set before the video is loaded and shown, so the facade already holds the right
// kind when the video runs.
void Main_Menu::RequestReward(int kind) {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.notShow->SetActive(true);
  ads.RewardType = kind;
  ads.LoadRewardedVideo();
  ads.ShowRewardedVideo();
}

void Main_Menu::ShowREwardFor500() { RequestReward(3); }
