#pragma once
// The persistent keys and the scene names: the one table every component reads and writes.
// A composed key is its prefix followed at once by the decimal digits of a non-negative index
// ("level3", "Texture0", "Wheel12"); prefixes are case-sensitive, and "Texture" alone is a
// different key from "Texture0".

#include <string>
#include <string_view>

namespace keys {

inline constexpr std::string_view kTotalCash = "TotalCash";
inline constexpr std::string_view kTexture = "Texture";  // the stored paint
inline constexpr std::string_view kWheel = "Wheel";      // the rim shown when the menu opens
inline constexpr std::string_view kControl = "Control";  // 0 tilt, 1 steering wheel, 2 touch buttons
inline constexpr std::string_view kSound = "Sound";      // float: master volume
inline constexpr std::string_view kMusic = "Music";      // float
inline constexpr std::string_view kFor1Animation = "For_1_Animation";
inline constexpr std::string_view kProfile = "Profile";
inline constexpr std::string_view kOnce = "Once";
inline constexpr std::string_view kCompPro = "CompPro";
inline constexpr std::string_view kTextValue = "TextValue";  // the profile age
inline constexpr std::string_view kName = "Name";            // string
inline constexpr std::string_view kAvator = "Avator";
inline constexpr std::string_view kFlag = "Flag";
inline constexpr std::string_view kGender = "Gender";
inline constexpr std::string_view kRemoveAds = "RemoveAds";

// prefix + decimal index, no separator, no leading zeros. Negative indices have no key of
// their own; they compose with their sign ("level-1"), which no writer ever produces.
std::string Composed(std::string_view prefix, long long index);
inline std::string Level(long long index) { return Composed("level", index); }
inline std::string OwnedPaint(long long index) { return Composed(kTexture, index); }
inline std::string OwnedRim(long long index) { return Composed(kWheel, index); }

}  // namespace keys

namespace scenes {

inline constexpr std::string_view kBoot = "1_Boot";  // first of the build; never loaded by name
inline constexpr std::string_view kSplash = "2_Splash";
inline constexpr std::string_view kMainMenu = "3_MainMenu";
inline constexpr std::string_view kGamePlay = "5_GamePlay";

}  // namespace scenes
