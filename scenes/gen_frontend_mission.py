"""The front end's part of the mission scene: the switch between the regular mission and the
first-launch intro. gen_5_gameplay.py puts these roots first, so that the switch runs before any
other object of the scene comes to life.

`Main` is the gameplay controller, which sets up and runs everything of a level; while it is
inactive the level roots stay off and no opening plays. `anim` is the intro: a 38-second
cutscene of its own.
"""

INTRO_SECONDS = 38.0

ASSETS = [{"kind": "Timeline", "name": "Intro", "duration": INTRO_SECONDS}]


def roots():
    switch = {"name": "ForSplashAnimation",
              "components": [{"type": "ForSplashAnimation", "Main": "GameplayController", "anim": "Intro"}]}
    intro = {"name": "Intro", "active": False, "position": [0.0, 0.0, -60.0],
             "components": [{"type": "TimelinePlayer", "timeline": "Intro", "playOnEnable": True}],
             "children": [{"name": "IntroCamera", "position": [0.0, 6.0, -20.0], "components": [{"type": "Camera"}]},
                          {"name": "Title", "components": [{"type": "Text", "text": "Welcome, driver"}]}]}
    return [switch, intro]


# The mission's own controls, which the gameplay controller hides as it is created and shows when
# the player takes over. They start hidden in the scene as well, so the intro, which runs without
# the controller, shows none of them.
HUD = {"Canvas": ["MissionCanvas", "OnFootControls", "DrivingUi"]}


def add(generated):
    """The mission's generated roots with the intro switch in front, and the HUD hidden at load."""
    for root in generated:
        for child in root.get("children", []):
            if child["name"] in HUD.get(root["name"], []):
                child["active"] = False
    names = {o["name"] for o in generated}
    return [o for o in roots() if o["name"] not in names] + generated
