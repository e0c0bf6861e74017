// The garage shop of the main menu: paints and rims for the vehicle model on show, bought with
// cash or unlocked by a rewarded video. Ownership lives in the store ("Texture"+i, "Wheel"+i);
// the selection only in `textureIndex` and `Rimindex` for the running process.
#include "frontend/main_menu.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/data/store.h"
#include "state/keys.h"

namespace {

// What is left after paying; a negative price set on a price list cannot wrap the cash around.
int Pay(int cash, int price) {
  return static_cast<int>(std::min<int64_t>(int64_t{cash} - price, std::numeric_limits<int32_t>::max()));
}

bool Owned(eng::PersistentStore& store, const std::string& key) { return store.GetInt(key) == 1; }

// `WheelChange.ins`, the rim models of the vehicle on show, reached by its named operation.
void ShowRimModel(int rim) {
  auto* wheels = dynamic_cast<eng::Component*>(statics::wheelChange.tracked());
  if (!wheels) eng::RaiseFault("missing reference to WheelChange");
  wheels->Invoke("ChangeWheel", eng::OpArg::Int(rim));
}

}  // namespace

// ---- Paints

void Main_Menu::BodeTexture(int i) {
  Garage.textures->SetText(std::to_string(TexturePrice[i]));
  if (i >= 0 && i < static_cast<int>(Garage.texture.size())) {
    textureIndex = i;
    SetTexture();
  }
  PlayClick();
}

void Main_Menu::SetTexture() {
  eng::PersistentStore& store = world().store();
  for (const auto& lock : Garage.textureLock) lock->SetActive(true);
  for (int n = 0; n < static_cast<int>(Garage.texture.size()); ++n) {
    if (Owned(store, keys::OwnedPaint(n))) {
      Garage.textureLock[n]->SetActive(false);
      TexturePrice[n] = 0;  // in memory only: the scene's price comes back with the scene
    }
  }
  const bool owned = Owned(store, keys::OwnedPaint(textureIndex));
  Garage.WatchTexture->SetActive(!owned);
  Garage.SelectTexture->SetActive(owned);
  Garage.BuyTexture->SetActive(!owned);
  Garage.Lock1->SetActive(!owned);
  for (const auto& marker : Garage.texture) marker->SetActive(false);
  Garage.texture[textureIndex]->SetActive(true);
  const eng::Ref<eng::Texture> paint = Garage.bodyTexture[textureIndex];
  Garage.body->SetMainTexture(paint);
  Garage.body->SetTexture("_EmissionMap", paint);
}

void Main_Menu::PriceTexture() {
  eng::PersistentStore& store = world().store();
  const int cash = store.GetInt(keys::kTotalCash);
  const int price = TexturePrice[textureIndex];
  if (cash < price) {
    Garage.Sorry->SetActive(true);
    Garage.Congratulation->SetActive(false);
    return;
  }
  store.SetInt(keys::kTotalCash, Pay(cash, price));
  store.SetInt(keys::OwnedPaint(textureIndex), 1);
  store.Flush();
  buyTexture();
}

void Main_Menu::buyTexture() {
  Garage.textures->SetText("0");
  Garage.Sorry->SetActive(false);
  Garage.Congratulation->SetActive(true);
  world().store().SetInt(keys::OwnedPaint(textureIndex), 1);
  SetTexture();
}

void Main_Menu::rewardTexture() { RequestReward(0); }

// ---- Rims

void Main_Menu::Wheel(int i) {
  Garage.Rims->SetText(std::to_string(RimPrice[i]));
  if (i >= 0 && i < static_cast<int>(Garage.rims.size())) {
    Rimindex = i;
    SetRim();
  }
  PlayClick();
}

void Main_Menu::SetRim() {
  eng::PersistentStore& store = world().store();
  for (const auto& lock : Garage.Rimlock) lock->SetActive(true);
  for (int n = 0; n < static_cast<int>(Garage.rims.size()); ++n) {
    if (Owned(store, keys::OwnedRim(n))) {
      Garage.Rimlock[n]->SetActive(false);
      RimPrice[n] = 0;
    }
  }
  const bool owned = Owned(store, keys::OwnedRim(Rimindex));
  Garage.BuyRim->SetActive(!owned);
  Garage.WatchRim->SetActive(!owned);
  Garage.selectRim->SetActive(owned);
  Garage.Lock2->SetActive(!owned);
  for (const auto& marker : Garage.texture) marker->SetActive(false);
  for (const auto& marker : Garage.rims) marker->SetActive(false);
  Garage.rims[Rimindex]->SetActive(true);
  ShowRimModel(Rimindex);
}

void Main_Menu::PriceRim() {
  eng::PersistentStore& store = world().store();
  const int cash = store.GetInt(keys::kTotalCash);
  const int price = RimPrice[Rimindex];
  if (cash < price) {
    Garage.Sorry->SetActive(true);
    Garage.Congratulation->SetActive(false);
    return;
  }
  store.SetInt(keys::kTotalCash, Pay(cash, price));
  store.SetInt(keys::OwnedRim(Rimindex), 1);
  store.Flush();
  SetRim();
}

void Main_Menu::buyRim() {
  Garage.Rims->SetText("0");
  Garage.Sorry->SetActive(false);
  Garage.Congratulation->SetActive(true);
  world().store().SetInt(keys::OwnedRim(Rimindex), 1);
  SetRim();
}

void Main_Menu::rewardRim() { RequestReward(1); }
