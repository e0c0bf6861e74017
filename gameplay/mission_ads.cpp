#include "gameplay/mission_ads.h"

#include <string>

#include "platform/engine.h"

// The ads manager is reached through the class database by the names of its static, fields
// and operations, so the mission does not depend on the ads layer's headers.
namespace mission_ads {
namespace {

struct Manager {
  const eng::ComponentType* type;
  eng::Component* component;
};

Manager Find() {
  const eng::ComponentType* type = eng::Registry::Global().Find("AdmobAdsManager");
  const eng::StaticInfo* s = type ? type->FindStatic("Instance") : nullptr;
  eng::Tracked* target = s ? s->type()->getRef(s->address) : nullptr;
  auto* c = dynamic_cast<eng::Component*>(target);
  if (!c) eng::RaiseFault("missing reference to AdmobAdsManager");
  return {type, c};
}

void Call(const Manager& m, const char* operation) {
  const eng::OperationInfo* op = m.type->FindOperation(operation);
  if (!op || op->isSequence) eng::RaiseFault(std::string("AdmobAdsManager has no operation ") + operation);
  op->call(*m.component, eng::OpArg::None());
}

struct Field {
  const eng::TypeDesc* type;
  void* address;
};

Field FieldOf(const Manager& m, const char* name, eng::FieldKind kind) {
  const eng::FieldInfo* f = m.type->Find(name);
  if (!f || f->type()->kind != kind) eng::RaiseFault(std::string("AdmobAdsManager has no field ") + name);
  return {f->type(), f->address(m.type->self(m.component))};
}

}  // namespace

void RequestSkipReward() {
  const Manager m = Find();
  const Field notShow = FieldOf(m, "notShow", eng::FieldKind::ObjectRef);
  auto* shown = dynamic_cast<eng::SceneObject*>(notShow.type->getRef(notShow.address));
  if (!shown) eng::RaiseFault("missing reference to AdmobAdsManager.notShow");
  shown->SetActive(true);
  const Field rewardType = FieldOf(m, "RewardType", eng::FieldKind::Int);
  rewardType.type->setInt(rewardType.address, 2);
  Call(m, "LoadRewardedVideo");
  Call(m, "ShowRewardedVideo");
}

void Interstitial() {
  const Manager m = Find();
  Call(m, "LoadInterstitialAd");
  Call(m, "ShowInterstitialAd");
}

void MediumBanner() {
  const Manager m = Find();
  Call(m, "LoadMediumBanner");
  Call(m, "showmediumbanner");
}

void HideMediumBanner() { Call(Find(), "HideMediumBannerEvent"); }

}  // namespace mission_ads
