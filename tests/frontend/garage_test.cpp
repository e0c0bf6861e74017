// The garage shop: paint and rim purchases with cash, locks and markers, rewarded unlocks.
#include "tests/frontend/frontend_fixture.h"

namespace {

using frontfix::Frontend;

class GarageTest : public Frontend {
 protected:
  // Goes through the current menu on each call, so it follows along when Menu() loads the scene
  // anew.
  qwaqwq& G() { return M().Garage; }
};

TEST_F(GarageTest, PaintBoughtWithExactlyItsPriceLeavesNoCashAndShowsTheCongratulation) {
  Menu();
  // Prices are read from the scene, so the test holds when they are changed there.
  const int price = M().TexturePrice[2];
  ASSERT_GT(price, 0);
  store().SetInt(keys::kTotalCash, price);
  // Selecting comes first: PriceTexture takes no index and buys the paint chosen here.
  M().BodeTexture(2);
  EXPECT_EQ(G().textures->text, std::to_string(price));
  EXPECT_TRUE(G().BuyTexture->activeSelf());
  EXPECT_TRUE(G().Lock1->activeSelf());
  M().PriceTexture();
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(store().GetInt("Texture2"), 1);
  EXPECT_FALSE(store().dirty());  // written to disk at once
  // An owned paint is priced at zero, and the label follows. Rims differ here, as their test below
  // shows.
  EXPECT_EQ(G().textures->text, "0");
  EXPECT_TRUE(G().Congratulation->activeSelf());
  EXPECT_FALSE(G().Sorry->activeSelf());
  EXPECT_FALSE(G().BuyTexture->activeSelf());
  EXPECT_TRUE(G().SelectTexture->activeSelf());
  EXPECT_FALSE(G().textureLock[2]->activeSelf());
  EXPECT_EQ(G().body->mainTexture(), G().bodyTexture[2]);
  EXPECT_EQ(G().body->GetTexture("_EmissionMap"), G().bodyTexture[2]);
  EXPECT_EQ(store().GetInt(keys::kTexture), 0);  // the stored paint is another key
}

TEST_F(GarageTest, NotEnoughCashShowsSorryAndChangesNothingElse) {
  Menu();
  // One short of the price, the closest amount that must be refused.
  store().SetInt(keys::kTotalCash, M().TexturePrice[1] - 1);
  M().BodeTexture(1);
  // Switched on beforehand, so the check below proves that the refusal hides it.
  G().Congratulation->SetActive(true);
  M().PriceTexture();
  EXPECT_TRUE(G().Sorry->activeSelf());
  EXPECT_FALSE(G().Congratulation->activeSelf());
  EXPECT_EQ(Cash(), M().TexturePrice[1] - 1);
  EXPECT_FALSE(store().HasKey("Texture1"));
}

TEST_F(GarageTest, OwnedItemCostsNothingSoBuyingItAgainKeepsTheCash) {
  Menu();
  store().SetInt(keys::kTotalCash, 50);
  // Item 0 of both lists is already owned and so costs 0; the 50 must survive both purchases.
  M().BodeTexture(0);
  M().PriceTexture();
  M().Wheel(0);
  M().PriceRim();
  EXPECT_EQ(Cash(), 50);
}

TEST_F(GarageTest, RimBoughtWithCashKeepsItsPriceLabelAndShowsNoCongratulation) {
  Menu();
  const int price = M().RimPrice[1];
  store().SetInt(keys::kTotalCash, price + 7);
  M().Wheel(1);
  // Both panels are set opposite to what a paint purchase would leave, so the checks below prove
  // that buying a rim touches neither.
  G().Sorry->SetActive(true);
  G().Congratulation->SetActive(false);
  M().PriceRim();
  // Starting from price + 7, exactly the price is taken.
  EXPECT_EQ(Cash(), 7);
  EXPECT_EQ(store().GetInt("Wheel1"), 1);
  EXPECT_EQ(G().Rims->text, std::to_string(price));
  EXPECT_FALSE(G().Congratulation->activeSelf());
  EXPECT_TRUE(G().Sorry->activeSelf());
  EXPECT_TRUE(G().selectRim->activeSelf());
  EXPECT_FALSE(G().Rimlock[1]->activeSelf());
}

TEST_F(GarageTest, SelectingARimHidesEveryPaintMarkerAndSelectingAPaintLeavesTheRimMarker) {
  Menu();
  M().BodeTexture(1);
  M().Wheel(2);
  EXPECT_EQ(M().Rimindex, 2);
  // The marker of paint 1, selected just before, has to be off as well.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(G().texture[i]->activeSelf()) << i;
  EXPECT_TRUE(G().rims[2]->activeSelf());
  M().BodeTexture(3);
  EXPECT_TRUE(G().texture[3]->activeSelf());
  EXPECT_TRUE(G().rims[2]->activeSelf());
}

TEST_F(GarageTest, SelectionOutsideTheListsChangesNeitherSelectionNorView) {
  Menu();
  M().BodeTexture(1);
  M().Wheel(1);
  // One below the first index, the first past paints 0 to 3, and one far beyond.
  for (int bad : {-1, 4, 99}) {
    // Called by name, so a step that ends early comes back as false instead of ending the test.
    EXPECT_FALSE(M().Invoke("BodeTexture", eng::OpArg::Int(bad))) << bad;  // no price for it: the step ends
    EXPECT_FALSE(M().Invoke("Wheel", eng::OpArg::Int(bad))) << bad;
  }
  EXPECT_EQ(M().textureIndex, 1);
  EXPECT_EQ(M().Rimindex, 1);
  EXPECT_TRUE(G().rims[1]->activeSelf());
}

TEST_F(GarageTest, RimChoiceShowsThatRimModelOnEveryWheelOfTheVehicleOnShow) {
  Menu();
  M().Wheel(2);
  for (int w = 0; w < 4; ++w) {
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(Obj("GarageTruck/Wheel" + std::to_string(w) + "/Rim" + std::to_string(r)).activeSelf(), r == 2);
    // The particles sit beside the rim models under the wheel and must not be hidden along with
    // the unchosen rims.
    EXPECT_TRUE(Obj("GarageTruck/Wheel" + std::to_string(w) + "/Particles").activeSelf());
  }
}

TEST_F(GarageTest, PricesOfOwnedItemsComeBackWithTheNextMenuVisitOnlyAsZero) {
  Menu();
  store().SetInt("Texture3", 1);
  // Reads the stored ownership again and sets the price of an owned paint to 0.
  M().SetTexture();
  EXPECT_EQ(M().TexturePrice[3], 0);
  // Clearing the key alone does not bring the price back; the number was overwritten in this menu,
  // and the next visit loads it afresh.
  store().SetInt("Texture3", 0);
  Menu();  // a new scene: the scene's prices again
  EXPECT_GT(M().TexturePrice[3], 0);
}

}  // namespace
