#!/usr/bin/env python3
"""Writes the front end's scenes, scenes/2_Splash.json and scenes/3_MainMenu.json, and adds the
assets they use (and those of the first-launch intro in 5_GamePlay) to scenes/assets.json.

Run it after changing the layout below:   python3 scenes/gen_frontend.py
Root objects of either scene that this script does not make (an orbit camera on the garage's
vehicle, for instance) are kept as they are, after the generated ones.

The menu: Canvas/<panel> for each top-level panel, in the order of `Main_Menu.Pannel`:
0 FirstStart (the first-run notice), 1 Profile (the panel of the first visit after a launch),
2 Home, 3 Levels, 4 Garage, 5 Settings, 6 Gift. The vehicle on show is GarageTruck, with its
rim models under each wheel.
"""

import json
import os
import re

from gen_5_gameplay import bind, comp, format_assets, obj, rect, strip_comments
import gen_frontend_mission

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "assets.json")

MENU = "MenuController:Main_Menu"
LEVELS = "MenuController:LevelSelection"

PAINTS = 4
RIMS = 3
PAINT_PRICES = [0, 300, 600, 1000]
RIM_PRICES = [0, 400, 800]
AVATARS = 3
FLAGS = 3
GENDERS = ["Male", "Female"]
LEVEL_COUNT = 5

# The five link addresses: placeholders on a domain that is reserved for examples. The store
# details address ends in "id=", and the running app's identifier is put after it.
LINKS = {
    "StoreDetails": "https://store.example.com/store/apps/details?id=",
    "PrivacyPolicy": "https://roadhaul.example.org/privacy-policy",
    "DeveloperPage": "https://store.example.com/store/apps/developer?id=Roadhaul+Studio&hl=en",
    "ThisApp": "https://store.example.com/store/apps/details?id=com.roadhaul.game&hl=en",
    "OtherGame": "https://store.example.com/store/apps/details?id=com.roadhaul.othergame",
}


def text(name, value, active=True, children=None):
    return obj(name, active=active, children=children, components=[comp("Text", text=value)])


def image(name, active=True, children=None):
    return obj(name, active=active, children=children, components=[comp("Image")])


def btn(name, ops, at, active=True, interactable=True, children=None, pulse=False):
    """A button firing `ops` (a list of bindings) in order; `pulse` gives it the scale pulse."""
    comps = [comp("Button", interactable=interactable, onClick=ops, screenRect=at), comp("Image")]
    if pulse:
        comps.append(comp("buttonanim", targetImage=None, scaleUpValue=1.1, scaleSpeed=40))
    return obj(name, active=active, children=children, components=comps)


def menu(op, arg=None):
    return bind(op, MENU, arg)


def panel_to(name):
    return menu("Main_Pannel", "Canvas/" + name)


def wire_pulse(o, path):
    """Points each pulsing button's own scale effect at its own image and adds the pulse to its click."""
    for c in o.get("components", []):
        if c["type"] == "buttonanim":
            c["targetImage"] = path + ":Image"
            for b in o["components"]:
                if b["type"] == "Button":
                    b["onClick"].insert(0, bind("StartScaleEffect", path + ":buttonanim"))
    for child in o.get("children", []):
        wire_pulse(child, path + "/" + child["name"])


# ---------------------------------------------------------------------------------------------
# The menu's panels

def first_start():
    return obj("FirstStart", children=[
        text("Notice", "Welcome! By playing you accept the terms of use and the privacy policy."),
        btn("Privacy", [menu("PrivayPolicy")], rect(760, 300, 400, 80)),
        btn("Accept", [menu("accept"), panel_to("Home")], rect(760, 180, 400, 100)),
    ])


def profile():
    card = obj("Card", children=[
        text("Names", ""),
        text("Ages", ""),
        obj("Avatars", children=[image("Avatar%d" % i, active=False) for i in range(AVATARS)]),
        obj("Flags", children=[image("Flag%d" % i, active=False) for i in range(FLAGS)]),
        btn("Edit", [menu("Profile_Pannel", 1)], rect(760, 200, 400, 80)),
    ])
    edit = obj("Editor", active=False, children=[
        obj("NameField", components=[comp("TextInput", text="")]),
        text("Age", "0"),
        btn("AgeUp", [menu("IncreaseAge")], rect(1100, 600, 80, 80)),
        btn("AgeDown", [menu("DecreaseAge")], rect(800, 600, 80, 80)),
        obj("AvatarChoice", children=[
            btn("Avatar%d" % i, [menu("Avator", i)], rect(600 + 200 * i, 460, 160, 120),
                children=[image("Selected", active=False)]) for i in range(AVATARS)]),
        obj("FlagChoice", children=[
            btn("Flag%d" % i, [menu("Flag", i)], rect(600 + 200 * i, 320, 160, 100),
                children=[image("Selected", active=False)]) for i in range(FLAGS)]),
        obj("GenderChoice", children=[
            btn(g, [menu("Gender", i)], rect(700 + 300 * i, 220, 240, 80),
                children=[image("Selected", active=False)]) for i, g in enumerate(GENDERS)]),
        btn("Save", [menu("compPro"), menu("Profile_Pannel", 0)], rect(760, 100, 400, 90)),
    ])
    return obj("Profile", active=False, children=[
        card, edit,
        btn("Exit", [panel_to("Home")], rect(1700, 950, 160, 100), active=False),
        btn("Done", [menu("compPro")], rect(1500, 950, 160, 100)),
    ])


def home():
    return obj("Home", active=False, children=[
        text("Cash", "0"),
        btn("Play", [panel_to("Levels")], rect(760, 500, 400, 120)),
        btn("Garage", [panel_to("Garage")], rect(760, 360, 400, 100)),
        btn("Settings", [panel_to("Settings")], rect(760, 240, 400, 100)),
        btn("Profile", [panel_to("Profile")], rect(40, 950, 200, 100)),
        btn("Gift", [panel_to("Gift")], rect(1680, 800, 200, 100)),
        btn("FreeCash", [menu("ShowREwardFor500")], rect(1680, 680, 200, 100), pulse=True),
        btn("RateUs", [menu("RateUS")], rect(40, 40, 200, 90), pulse=True),
        btn("MoreGames", [menu("MoreGames")], rect(260, 40, 200, 90), pulse=True),
        btn("Privacy", [menu("PrivayPolicy")], rect(480, 40, 200, 90), pulse=True),
        btn("ThisApp", [menu("ModeGames")], rect(700, 40, 200, 90), pulse=True),
        btn("OtherGame", [menu("Utm")], rect(920, 40, 200, 90), pulse=True),
        btn("Quit", [menu("Quit")], rect(1680, 40, 200, 90)),
    ])


def levels():
    buttons = []
    for L in range(LEVEL_COUNT):
        locked = L > 0  # the first level opens from a fresh install
        buttons.append(btn("Level%d" % L, [bind("SelectLevel", LEVELS, L)], rect(160 + 330 * L, 500, 280, 200),
                           interactable=not locked,
                           children=[image("Lock")] if locked else [text("Number", str(L + 1))]))
    return obj("Levels", active=False, children=buttons + [btn("Back", [panel_to("Home")], rect(40, 950, 200, 100))])


def garage():
    paints = [btn("Paint%d" % i, [menu("BodeTexture", i)], rect(100 + 180 * i, 200, 160, 120),
                  children=[image("Lock"), image("Marker", active=False)]) for i in range(PAINTS)]
    rims = [btn("Rim%d" % i, [menu("Wheel", i)], rect(1100 + 180 * i, 200, 160, 120),
                children=[image("Lock"), image("Marker", active=False)]) for i in range(RIMS)]
    return obj("Garage", active=False, children=[
        text("Cash", "0"),
        obj("Paints", children=paints),
        obj("Rims", children=rims),
        text("PaintPrice", ""),
        text("RimPrice", ""),
        btn("BuyPaint", [menu("PriceTexture")], rect(100, 60, 300, 100)),
        btn("WatchPaint", [menu("rewardTexture")], rect(420, 60, 300, 100)),
        image("PaintOwned", active=False),
        image("PaintLock", active=False),
        btn("BuyRim", [menu("PriceRim")], rect(1100, 60, 300, 100)),
        btn("WatchRim", [menu("rewardRim")], rect(1420, 60, 300, 100)),
        image("RimOwned", active=False),
        image("RimLock", active=False),
        text("Sorry", "Not enough cash", active=False),
        text("Congratulation", "Congratulations!", active=False),
        btn("FreeCash", [menu("ShowREwardFor500")], rect(1680, 800, 200, 100)),
        btn("Back", [panel_to("Home")], rect(40, 950, 200, 100)),
    ])


def settings():
    modes = ["Tilt", "SteeringWheel", "TouchButtons"]
    return obj("Settings", active=False, children=[
        btn(m, [menu("Control", i)], rect(460 + 350 * i, 500, 300, 120), children=[image("Selected", active=False)])
        for i, m in enumerate(modes)] + [
        obj("Volume", components=[comp("Slider", minValue=0, maxValue=1, value=0,
                                       onValueChanged=[menu("Sound")], screenRect=rect(560, 300, 800, 60))]),
        btn("Back", [panel_to("Home")], rect(40, 950, 200, 100)),
    ])


def gift():
    return obj("Gift", active=False, components=[comp("coins")], children=[
        text("Title", "Daily gift"),
        obj("CashCounter", components=[comp("Text", text="0"), comp("AudioSource", clip="Coin"),
                                       comp("CountingScript", targetNumber=100, countSpeed=90)]),
        btn("Collect", [panel_to("Home")], rect(760, 200, 400, 100)),
    ])


def canvas():
    return obj("Canvas", children=[
        first_start(), profile(), home(), levels(), garage(), settings(), gift(),
        text("Loading", "Loading...", active=False),
    ])


def garage_truck():
    wheels = []
    for w in range(4):
        wheels.append(obj("Wheel%d" % w, position=[(-1 if w % 2 == 0 else 1) * 1.1, 0.5, (1.6 if w < 2 else -1.6)],
                          children=[obj("Rim%d" % r, active=(r == 0)) for r in range(RIMS)] + [obj("Particles")]))
    comps = [comp("Renderer", materials=["MenuBody"])]
    if WHEEL_CHANGE:
        comps.append(comp("WheelChange", Wheel=[
            {"Wheels": ["GarageTruck/Wheel%d/Rim%d" % (w, r) for r in range(RIMS)],
             "Particles": "GarageTruck/Wheel%d/Particles" % w} for w in range(4)]))
    return obj("GarageTruck", position=[0, 0, 8], rotation=[0, 150, 0], components=comps, children=wheels)


def main_menu_component():
    P = "Canvas/Profile"
    G = "Canvas/Garage"
    return comp("Main_Menu",
        Profile={
            "Pannels": [P + "/Card", P + "/Editor"],
            "Name": P + "/Editor/NameField:TextInput",
            "Names": P + "/Card/Names:Text",
            "Age": P + "/Editor/Age:Text",
            "Ages": P + "/Card/Ages:Text",
            "Gender": [P + "/Editor/GenderChoice/%s/Selected" % g for g in GENDERS],
            "AvatorSel": [P + "/Editor/AvatarChoice/Avatar%d/Selected" % i for i in range(AVATARS)],
            "FlagSel": [P + "/Editor/FlagChoice/Flag%d/Selected" % i for i in range(FLAGS)],
            "Avator": [P + "/Card/Avatars/Avatar%d" % i for i in range(AVATARS)],
            "Flag": [P + "/Card/Flags/Flag%d" % i for i in range(FLAGS)],
            "Exit": P + "/Exit",
        },
        Setting={
            "control": ["Canvas/Settings/%s/Selected" % m for m in ["Tilt", "SteeringWheel", "TouchButtons"]],
            "Sound": "Canvas/Settings/Volume:Slider",
        },
        Garage={
            "body": "MenuBody",
            "selectRim": G + "/RimOwned",
            "SelectTexture": G + "/PaintOwned",
            "Sorry": G + "/Sorry",
            "Congratulation": G + "/Congratulation",
            "Lock1": G + "/PaintLock",
            "Lock2": G + "/RimLock",
            "WatchRim": G + "/WatchRim",
            "BuyRim": G + "/BuyRim",
            "WatchTexture": G + "/WatchPaint",
            "BuyTexture": G + "/BuyPaint",
            "bodyTexture": ["Paint%d" % i for i in range(PAINTS)],
            "texture": [G + "/Paints/Paint%d/Marker" % i for i in range(PAINTS)],
            "rims": [G + "/Rims/Rim%d/Marker" % i for i in range(RIMS)],
            "textureLock": [G + "/Paints/Paint%d/Lock" % i for i in range(PAINTS)],
            "Rimlock": [G + "/Rims/Rim%d/Lock" % i for i in range(RIMS)],
            "Rims": G + "/RimPrice:Text",
            "textures": G + "/PaintPrice:Text",
        },
        Click="MenuController:AudioSource",
        Coins=["Canvas/Home/Cash:Text", G + "/Cash:Text"],
        TexturePrice=PAINT_PRICES,
        RimPrice=RIM_PRICES,
        Pannel=["Canvas/" + p for p in ["FirstStart", "Profile", "Home", "Levels", "Garage", "Settings", "Gift"]],
        Link=LINKS)


def main_menu_scene():
    return [
        obj("Main Camera", tag="MainCamera", position=[0, 2, 0],
            components=[comp("Camera"), comp("AudioListener")]),
        obj("GarageCamera", position=[0, 2.5, 2], components=[comp("Camera")]),
        obj("Sky", components=[comp("Renderer", materials=["MenuSky"])]),
        obj("MenuTraffic", position=[0, 0, 60], children=[obj("Car%d" % i, position=[12 * i - 18, 0, 0])
                                                          for i in range(4)]),
        garage_truck(),
        obj("MenuController", components=[
            main_menu_component(),
            comp("LevelSelection", loading="Canvas/Loading",
                 LevelButton=["Canvas/Levels/Level%d" % L for L in range(1, LEVEL_COUNT)]),
            comp("AudioSource", clip="Click")]),
        obj("CameraCounter", components=[comp("CameraCounter",
            AllCamera=["Main Camera:Camera", "GarageCamera:Camera"], skybox="Sky", traffic="MenuTraffic")]),
        canvas(),
    ]


# ---------------------------------------------------------------------------------------------
# The splash scene

SPLASH_LOOKS = [
    # sky, ambient sky colour, light colour, light rotation (Euler degrees)
    ("SplashSkyDawn", [0.55, 0.45, 0.45, 1], [1.0, 0.75, 0.55, 1], [10, 80, 0]),
    ("SplashSkyNoon", [0.45, 0.55, 0.7, 1], [1.0, 0.97, 0.9, 1], [60, 30, 0]),
    ("SplashSkyDusk", [0.3, 0.25, 0.4, 1], [0.95, 0.5, 0.35, 1], [8, 260, 0]),
]


def splash_scene():
    return [
        obj("Main Camera", tag="MainCamera", components=[comp("Camera"), comp("AudioListener")]),
        obj("Sun", rotation=SPLASH_LOOKS[1][3], components=[comp("Light")]),
        obj("Looks", components=[comp("WeatherForSplash", Light="Sun",
                                      Skybox=[l[0] for l in SPLASH_LOOKS],
                                      skyboxColor=[l[1] for l in SPLASH_LOOKS],
                                      DirectionalColor=[l[2] for l in SPLASH_LOOKS],
                                      lightRotations=[l[3] for l in SPLASH_LOOKS])]),
        obj("Splash", components=[comp("Splash")]),
        obj("Canvas", children=[text("Title", "roadhaul"), text("Hint", "Loading...")]),
    ]


# ---------------------------------------------------------------------------------------------
# Assets

def frontend_assets():
    a = [{"kind": "Material", "name": "MenuBody", "shader": "Standard"},
         {"kind": "Material", "name": "MenuSky", "shader": "Standard"}]
    for name, _, _, _ in SPLASH_LOOKS:
        a.append({"kind": "Material", "name": name, "shader": "Standard"})
    a.append({"kind": "AudioClip", "name": "Click", "length": 0.15})
    a.append({"kind": "AudioClip", "name": "Coin", "length": 0.3})
    return a + gen_frontend_mission.ASSETS


def merge_assets():
    with open(ASSETS) as f:
        source = f.read()
    header = re.match(r"(\s*//[^\n]*\n)*", source).group(0)
    doc = json.loads(strip_comments(source))
    have = {(e["kind"], e["name"]) for e in doc["assets"]}
    added = [e for e in frontend_assets() if (e["kind"], e["name"]) not in have]
    if added:
        doc["assets"] += added
        with open(ASSETS, "w") as f:
            f.write(header)
            f.write(format_assets(doc))
    return len(added)


def write_scene(file_name, title, generated):
    path = os.path.join(HERE, file_name)
    names = {o["name"] for o in generated}
    kept = []
    if os.path.exists(path):
        with open(path) as f:
            old = json.loads(strip_comments(f.read()))
        kept = [o for o in old.get("objects", []) if o["name"] not in names]
    for o in generated:
        wire_pulse(o, o["name"])
    with open(path, "w") as f:
        f.write("// Scene %s. Made by gen_frontend.py; objects it does not make are kept when it runs\n" % title)
        f.write("// again.\n")
        f.write(json.dumps({"objects": generated + kept}, indent=1))
        f.write("\n")
    return "%s: %d generated roots, %d kept" % (file_name, len(generated), len(kept))


# The garage's rim switcher; off while its type is not in the build.
WHEEL_CHANGE = True


def main():
    print(write_scene("2_Splash.json", "2_Splash: the splash on every later launch", splash_scene()))
    print(write_scene("3_MainMenu.json", "3_MainMenu: profile, settings, garage and level selection",
                      main_menu_scene()))
    print("assets added: %d" % merge_assets())


if __name__ == "__main__":
    main()
