"""The world's presentation in 5_GamePlay, called from gen_5_gameplay.py: the day cycle (sky
materials, looks, night and rain objects, the sun, the lights-on and lights-off cues), the road
looks, the truck's windscreen wiper and the cab's look-around view, the free look around the truck
at the end of a level and the grow-in look of the route markers.

extend(generated) adds the objects to the generated roots (and a few children to the truck and the
canvas); assets() lists what they use.
"""

import math

# Looks are numbered by the phase that eases into them: 0 Morning, 1 Rain, 2 AfterNoon, 3 Evening, 4 Night.
LOOKS = ["Morning", "Rain", "AfterNoon", "Evening", "Night"]
SKY_COLORS = [[0.62, 0.70, 0.80, 1], [0.38, 0.42, 0.48, 1], [0.55, 0.62, 0.72, 1], [0.58, 0.42, 0.36, 1],
              [0.06, 0.08, 0.16, 1]]
SUN_COLORS = [[1.0, 0.94, 0.82, 1], [0.55, 0.58, 0.64, 1], [1.0, 0.98, 0.92, 1], [1.0, 0.62, 0.36, 1],
              [0.22, 0.26, 0.42, 1]]
SUN_ANGLES = [[20, -60, 0], [55, -20, 0], [60, 10, 0], [12, 70, 0], [-30, 110, 0]]  # Euler degrees
SKY_TINTS = {"Morning": [0.80, 0.86, 1.0, 1], "Rain": [0.50, 0.54, 0.60, 1], "AfterNoon": [0.45, 0.65, 1.0, 1],
             "Evening": [1.0, 0.55, 0.35, 1], "MidNight": [0.04, 0.05, 0.14, 1]}
WIPE_MASK = 128  # pixels a side: a 6.4-pixel stamp, cheap enough to paint every frame
CAB_VIEW = (-0.5, 2.4, 2.5)  # the cab camera, in the truck


def _obj(name, children=None, components=None, active=True, position=None, rotation=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def _comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def _find(objects, name, key="name"):
    for o in objects:
        if o[key] == name:
            return o
    raise KeyError(name)


def _sky_material(phase):
    return {"kind": "Material", "name": "Sky" + phase, "shader": "SkyBlend", "floats": {"_Blend": 0},
            "colors": {"_Tint": SKY_TINTS[phase]}}


def _brush(side=16):
    # A soft round dab: opaque in the middle, fading out over its outer third.
    pixels = []
    c = (side - 1) / 2.0
    for y in range(side):
        for x in range(side):
            r = math.hypot(x - c, y - c) / (side / 2.0)
            a = 1.0 if r < 0.66 else max(0.0, (1.0 - r) / 0.34)
            pixels.append([1, 1, 1, round(a, 3)])
    return {"kind": "Texture", "name": "WiperBrush", "width": side, "height": side, "color": [1, 1, 1, 0],
            "pixels": pixels, "filter": "point"}


def assets():
    a = [{"kind": "Shader", "name": n} for n in
         ["SkyBlend", "PlainDiffuse", "StandardSpecular", "NightBuilding", "Fade", "WipeGlass", "Transition"]]
    a.append({"kind": "Texture", "name": "Asphalt", "width": 4, "height": 4, "color": [0.22, 0.22, 0.24, 1]})
    a.append({"kind": "Texture", "name": "Facade", "width": 4, "height": 4, "color": [0.6, 0.55, 0.5, 1]})
    a.append(_brush())
    a.append({"kind": "RenderTexture", "name": "WipeMask", "width": WIPE_MASK, "height": WIPE_MASK,
              "color": [0, 0, 0, 1]})
    for phase in ["Morning", "Rain", "AfterNoon", "Evening", "MidNight"]:
        a.append(_sky_material(phase))
    a.append({"kind": "Material", "name": "Road", "shader": "PlainDiffuse", "mainTexture": "Asphalt"})
    a.append({"kind": "Material", "name": "RoadMarkings", "shader": "PlainDiffuse",
              "colors": {"_Color": [0.95, 0.95, 0.9, 1]}})
    for m in ["BuildingWalls", "BuildingWindows"]:
        a.append({"kind": "Material", "name": m, "shader": "NightBuilding", "mainTexture": "Facade",
                  "floats": {"_Blend": 0}})
    for m in ["StreetGlow", "SignGlow"]:
        a.append({"kind": "Material", "name": m, "shader": "Fade", "floats": {"_Fade": 0}})
    a.append({"kind": "Material", "name": "Windscreen", "shader": "WipeGlass", "textures": {"_WipeMask": "WipeMask"},
              "colors": {"_Color": [0.7, 0.8, 0.85, 0.35]}})
    a.append({"kind": "Material", "name": "MarkerArrow", "shader": "Transition",
              "floats": {"_StartTransition": 0, "_StartTime": 0}})
    for look in LOOKS:
        a.append({"kind": "AudioClip", "name": "Ambient" + look, "length": 30.0})
    a.append({"kind": "AudioClip", "name": "LightsOn", "length": 0.8})
    a.append({"kind": "AudioClip", "name": "LightsOff", "length": 0.8})
    return a


def _weather():
    free_mode = {
        "SkyThings": ["Sky/NightObjects", "Sky/RainObjects"],
        "Morning": "SkyMorning", "Rain": "SkyRain", "AfterNoon": "SkyAfterNoon", "Evening": "SkyEvening",
        "MidNight": "SkyMidNight",
        "Materials": "Weather:SkyboxBlender",
        "skyboxColors": SKY_COLORS,
        "directionalColors": SUN_COLORS,
        "lightRotations": SUN_ANGLES,
        "directionalLight": "Sky/Sun:Light",
        "transitionDuration": 2.0,
        "audioClips": ["Ambient" + look for look in LOOKS],
        "audioSource": "Weather:AudioSource",
    }
    return _obj("Weather", components=[
        _comp("Weather", freeMode=free_mode, Rain="Sky/RainEffects:Animator", Alltexture="Weather:ForNight"),
        _comp("Ui_Fade", FadeUi=["StreetGlow", "SignGlow"], fadeSpeed=1.0),
        # Switched on by the cycle's start, with the evening sky.
        _comp("SkyboxBlender", enabled=False, skyboxBlendMaterial="SkyEvening", blendDuration=5.0),
        _comp("ForNight", ForNightBuilding=["BuildingWalls", "BuildingWindows"]),
        _comp("AudioSource", enabled=False, clip="AmbientAfterNoon", loop=True, playOnEnable=True, volume=0.3),
    ])


def _sky(level_x):
    lamps = []
    for L in range(5):
        for k in range(3):
            lamps.append(_obj("Lamp%d_%d" % (L, k), position=(L * level_x + 8, 6, 40 + 60 * k),
                              rotation=[90, 0, 0], components=[_comp("Light", color=[1, 0.85, 0.6, 1], intensity=2)]))
    return _obj("Sky", children=[
        _obj("Sun", rotation=[50, -30, 0], components=[_comp("Light", color=[1, 1, 1, 1], intensity=1.2)]),
        _obj("NightObjects", active=False, children=lamps),
        _obj("RainObjects", active=False, children=[_obj("Drops"), _obj("Splashes")]),
        _obj("RainEffects", components=[_comp("Animator", parameters=[{"name": "0", "value": True},
                                                                      {"name": "1", "value": False}])]),
    ])


def _streets(level_x):
    roads = [_obj("Level%dRoad" % L, position=(L * level_x, 0, 100),
                  components=[_comp("Renderer", materials=["Road", "RoadMarkings"])]) for L in range(5)]
    return _obj("Streets", components=[_comp("Roading", Roads=["Road", "RoadMarkings"])], children=roads)


def _city(level_x):
    blocks = []
    for L in range(5):
        for k in range(4):
            side = -1 if k % 2 else 1
            blocks.append(_obj("Block%d_%d" % (L, k), position=(L * level_x + side * 30, 0, 30 + 50 * k),
                               components=[_comp("Renderer", materials=["BuildingWalls", "BuildingWindows"])]))
    return _obj("City", children=blocks)


def _windscreen():
    # The glass sits 1.1 m ahead of the cab camera, whose view stands for the glass's texture
    # layout; the wiper's pivot is at the glass's lower edge, the blade point 0.9 m up the arm.
    return _obj("Windscreen", position=(0, 2.45, 3.6), components=[
        _comp("Renderer", materials=["Windscreen"]),
        _comp("WiperOnMesh", uvCamera="Truck/CabCamera:Camera", glassMaterial="Windscreen", wipeMask="WipeMask",
              brushTexture="WiperBrush", wiper="Truck/Windscreen/WiperPivot/Blade", brushSize=0.05),
    ], children=[
        _obj("WiperPivot", position=(-0.6, -0.6, -0.05),
             components=[_comp("Swing", axis=[0, 0, 1], fromAngle=-80, toAngle=80, period=2.4)],
             children=[_obj("Blade", position=(0, 0.9, 0))]),
    ])


def _cab_look():
    # The player swings the view inside the cab by dragging over the middle of the screen; the
    # cab camera itself stays put, since its view is the wipe mask's layout.
    return [
        _obj("Head", components=[_comp("Camera"), _comp("CameraMove", MainCamera="Truck/CabCamera/Head",
                                                         minX=-30, maxX=60, minY=-90, maxY=90)]),
        _obj("LookArea", components=[_comp(
            "DragArea", screenRect={"x": 300, "y": 260, "width": 1320, "height": 560},
            onBeginDrag=[{"target": "Truck/CabCamera/Head:CameraMove", "op": "OnBeginDrag"}],
            onDrag=[{"target": "Truck/CabCamera/Head:CameraMove", "op": "OnDrag"}])]),
    ]


def _free_look():
    # At the end of a level the truck stands at the gameplay controller's spot; while the complete
    # panel is up the player can look around it: drag to orbit, pinch to zoom, hold to come close.
    truck_at = (0.0, 0.0, -400.0)
    eye = (6.0, 4.0, -410.0)
    d = [truck_at[i] - eye[i] for i in range(3)]
    dist = math.sqrt(sum(v * v for v in d))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.asin(-d[1] / dist))
    panel = "Canvas/CompletePanel/"
    return _obj("FreeLook", position=eye, rotation=[pitch, yaw, 0], components=[
        _comp("Camera"),
        _comp("MobileOrbitCameraZoom", target="Truck",
              imagesToFade=[panel + "Next:Image", panel + "Restart:Image", panel + "Home:Image"]),
    ])


def _marker_look(level_root):
    # The route's arrows grow in a second after they appear.
    for child in level_root.get("children", []):
        if child["name"] in ("ToTrailer", "ToDrop"):
            path = "%s/%s" % (level_root["name"], child["name"])
            child.setdefault("components", []).extend([
                _comp("Renderer", materials=["MarkerArrow"]),
                _comp("StartShaderTransition", targetRenderer=path + ":Renderer", materialIndex=0),
            ])


def _paint_orbit(paint):
    # Level 2's paint shop: while the player picks a paint, an orbit camera looks around the truck
    # on show (it stands at the paint station's spot), with three preset views on buttons.
    at = paint["position"]
    views = [("Front", (0.0, 2.2, 7.0), (0.0, 1.0, 0.0)), ("Side", (7.5, 2.0, 0.0), (0.0, 1.0, 0.0)),
             ("Wheels", (3.2, 0.9, 2.6), (1.1, 0.5, 1.6))]
    base = "Level2/Paint/"
    paint.setdefault("children", []).extend([
        _obj("Views", children=[_obj(name, position=eye, rotation=_look_at(eye, look)) for name, eye, look in views]),
        _obj("OrbitView", position=(4.0, 3.0, -9.0), components=[
            _comp("Camera"),
            _comp("MobileOrbitCamera", target=base.rstrip("/"),
                  specificViewTransforms=[base + "Views/" + name for name, _, _ in views],
                  imagesToFade=[base + "Paint%dButton:Image" % i for i in range(4)] + [base + "ConfirmPaint:Image"])]),
    ] + [_obj("View%d" % (k + 1), components=[
        _comp("Button", onClick=[{"target": base + "OrbitView:MobileOrbitCamera", "op": "GoToSpecificView%d" % (k + 1)}],
              screenRect={"x": 1780, "y": 400 + 120 * k, "width": 110, "height": 100}),
        _comp("Image")]) for k in range(3)])
    assert at is not None


def extend(generated, level_x):
    truck = _find(generated, "Truck")
    truck["children"].append(_windscreen())
    cab = _find(truck["children"], "CabCamera")
    cab["children"] = cab.get("children", []) + _cab_look()
    # Its view is the wipe mask's layout: the glass's shape, whatever the phone's screen.
    _find(cab["components"], "Camera", key="type")["aspect"] = round(16.0 / 9.0, 4)

    canvas = _find(generated, "Canvas")
    _find(canvas["children"], "CompletePanel")["children"].append(_free_look())

    audio = _find(generated, "Audio")
    _find(audio["children"], "Cue4")["components"][0]["clip"] = "LightsOn"
    _find(audio["children"], "Cue5")["components"][0]["clip"] = "LightsOff"

    for o in generated:
        if o["name"].startswith("Level") and o["name"][5:].isdigit():
            _marker_look(o)
    _paint_orbit(_find(_find(generated, "Level2")["children"], "Paint"))

    generated += [_weather(), _sky(level_x), _streets(level_x), _city(level_x)]
    return generated


# ---------------------------------------------------------------------------------------------
# The menu garage (3_MainMenu, called from gen_frontend.py): an orbit camera on the vehicle on
# show, with three preset views on buttons of the garage panel.

GARAGE_TRUCK = (0.0, 0.0, 8.0)


def _look_at(eye, at):
    d = [at[i] - eye[i] for i in range(3)]
    dist = math.sqrt(sum(v * v for v in d))
    return [math.degrees(math.asin(-d[1] / dist)), math.degrees(math.atan2(d[0], d[2])), 0]


def garage(generated):
    views = [("Front", (0.0, 2.2, 15.0), (0.0, 1.0, 8.0)),      # button 1, and the view a resting finger shows
             ("Side", (7.5, 2.0, 8.0), (0.0, 1.0, 8.0)),
             ("Wheels", (3.2, 0.9, 10.6), (1.1, 0.5, 9.6))]
    generated.append(_obj("GarageViews", children=[
        _obj(name, position=eye, rotation=_look_at(eye, at)) for name, eye, at in views]))
    camera = _find(generated, "GarageCamera")
    g = "Canvas/Garage/"
    camera.setdefault("components", []).append(_comp(
        "MobileOrbitCamera", target="GarageTruck",
        specificViewTransforms=["GarageViews/" + name for name, _, _ in views],
        imagesToFade=[g + "Paints/Paint%d:Image" % i for i in range(4)] + [g + "Rims/Rim%d:Image" % i for i in range(3)],
        textfade=[g + "Cash:Text", g + "PaintPrice:Text", g + "RimPrice:Text"]))
    panel = _find(_find(generated, "Canvas")["children"], "Garage")
    for k in range(3):
        panel["children"].append(_obj("View%d" % (k + 1), components=[
            _comp("Button", onClick=[{"target": "GarageCamera:MobileOrbitCamera", "op": "GoToSpecificView%d" % (k + 1)}],
                  screenRect={"x": 1780, "y": 400 + 120 * k, "width": 110, "height": 100}),
            _comp("Image")]))
    return generated
