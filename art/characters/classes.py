"""The fourteen character classes: what sets each one's silhouette apart, for both genders.

Every value here feeds parts.py. `skin_id(cls, gender)` is the class skin's library id: the class
digits followed by the gender digit. Class 14 has two further masks, drawn as classes 15 and 16.
"""
MALE, FEMALE = 1, 2

NAMES = {1: "TALVEN", 2: "QUIRRAN", 3: "MELOSTE", 4: "DORVIK", 5: "BASTEL", 6: "GRUNDAR", 7: "TAMRIVE",
         8: "BRUMLOK", 9: "SKELLIN", 10: "HAVROK", 11: "VERDELL", 12: "NYXEL", 13: "PELLIAS", 14: "ORVANE",
         15: "ORVANE_PSYCHO", 16: "ORVANE_COWARD"}

# build: half widths of shoulders, waist and hips, limb radii, belly bulge, head radius and shape.
BUILDS = {
    "slim":   dict(shoulder=10.5, waist=7.5, hips=9.0, arm=3.2, leg=3.8, belly=0.0),
    "medium": dict(shoulder=13.0, waist=9.5, hips=10.5, arm=4.0, leg=4.6, belly=0.5),
    "broad":  dict(shoulder=16.5, waist=12.5, hips=12.0, arm=5.2, leg=5.6, belly=1.5),
    "huge":   dict(shoulder=20.0, waist=17.0, hips=14.0, arm=6.6, leg=6.8, belly=5.5),
}

CLASSES = {
    1: dict(build="slim", head=("egg", 20.5), ears="longpointy", hair=("topknot", "ponytail"),
            back="quiver", arms="bracers", torso="sash", headgear=None, horns=None, beard=None),
    2: dict(build="slim", head=("round", 22.0), ears="fox", hair=("tuft", "bob"),
            back="tail", arms=None, torso="stripe", headgear=None, horns=None, beard=None),
    3: dict(build="medium", head=("round", 21.0), ears="human", hair=("curls", "wavy"),
            back="cape", arms=None, torso="vest", headgear="feathercap", horns=None, beard=None),
    4: dict(build="broad", head=("wide", 21.5), ears="human", hair=("none", "twinbraids"),
            back="pack", arms="bracers", torso="belt", headgear="helmet", horns=None, beard=("full", None)),
    5: dict(build="broad", head=("square", 20.5), ears="human", hair=("short", "ponytail"),
            back="shield", arms="pauldrons", torso="tabard", headgear="visor", horns=None, beard=None),
    6: dict(build="huge", head=("wide", 20.0), ears="small", hair=("mohawk", "crest"),
            back=None, arms="fur", torso="strap", headgear=None, horns=None, beard=None, tusks=True),
    7: dict(build="slim", head=("egg", 21.0), ears="fin", hair=("slick", "flowing"),
            back="trident", arms="bangles", torso="sash", headgear=None, horns=None, beard=None),
    8: dict(build="huge", head=("round", 22.5), ears="bear", hair=("shaggy", "twinbraids"),
            back=None, arms="fur", torso="fur", headgear=None, horns=None, beard=None),
    9: dict(build="slim", head=("long", 20.0), ears="human", hair=("none", "ponytail"),
            back="cowl", arms="bracers", torso="straps", headgear="hood", horns=None, beard=None, mask="scarf"),
    10: dict(build="broad", head=("square", 21.0), ears="human", hair=("mane", "braid"),
             back=None, arms="gauntlet", torso="strap", headgear=None, horns=("ram", "curl"), beard=("stubble", None)),
    11: dict(build="medium", head=("egg", 21.0), ears="pointy", hair=("shaggy", "long"),
             back="leafcape", arms=None, torso="sash", headgear="leafcrown", horns="antlers", beard=None),
    12: dict(build="slim", head=("round", 21.5), ears="bat", hair=("spiky", "spikybob"),
             back="wings", arms=None, torso="stripe", headgear=None, horns=None, beard=None),
    13: dict(build="medium", head=("round", 20.5), ears="human", hair=("short", "long"),
             back=None, arms="goldbracers", torso="tabard", headgear="mitre", horns=None, beard=None),
    14: dict(build="medium", head=("round", 21.0), ears="none", hair=("none", "braid"),
             back=None, arms=None, torso="diamonds", headgear="jester", horns=None, beard=None, mask="calm"),
}
CLASSES[15] = dict(CLASSES[14], mask="grin")
CLASSES[16] = dict(CLASSES[14], mask="fear")

# Preview colours (the game sets its own): skin, hair and eyes by class.
PREVIEW = {
    1: ("#f2c9a0", "#e8d27a", "#3c8f5a"), 2: ("#e9b88c", "#c8622d", "#6b4a1e"),
    3: ("#d89c74", "#6a3b22", "#4a6fb5"), 4: ("#efb591", "#b5532a", "#4d7a99"),
    5: ("#f0c4a4", "#8c6a3a", "#3f5f8a"), 6: ("#9fb06a", "#2e2a24", "#c9402a"),
    7: ("#a8d4d0", "#2f6fa0", "#1f8f8f"), 8: ("#b98a5e", "#5a3b24", "#8a5a1a"),
    9: ("#d8c8b8", "#3a3a44", "#8a2a6a"), 10: ("#c98d64", "#e8e0d0", "#b8822a"),
    11: ("#c4a074", "#4e6b2a", "#6a9a2a"), 12: ("#b4a4c8", "#2a2238", "#c83a3a"),
    13: ("#f5d2b4", "#f0e2a0", "#3a78c8"), 14: ("#e8d8c8", "#6a2a4a", "#5a3a8a"),
    15: ("#e8d8c8", "#6a2a4a", "#5a3a8a"), 16: ("#e8d8c8", "#6a2a4a", "#5a3a8a"),
}


def skin_id(cls, gender):
    return int("%d%d" % (cls, gender))


def config(cls, gender):
    """The full drawing configuration of one class and gender."""
    c = dict(CLASSES[cls])
    b = dict(BUILDS[c["build"]])
    if gender == FEMALE:
        b["shoulder"] *= 0.86
        b["waist"] *= 0.84
        b["hips"] *= 1.02
        b["arm"] *= 0.88
        b["leg"] *= 0.92
        b["belly"] *= 0.3
    c.update(b)
    c["cls"], c["gender"] = cls, gender
    c["head_shape"], c["head_r"] = c["head"]
    if gender == FEMALE:
        c["head_r"] += 0.5
    c["hair"] = c["hair"][gender - 1]
    for key in ("beard", "horns"):
        v = c.get(key)
        if isinstance(v, tuple):
            c[key] = v[gender - 1]
    return c
