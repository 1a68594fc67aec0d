"""The game's wardrobe and topics as plain Python data, built deterministically.

Everything the JSON documents and the pictures need comes from here: the category
table, the topics and tasks, and every item with its drawing parameters.
"""

import random

from shapes import BUILDERS

SEED = 20261222

# position, id, name, category, order_layer, order_num, lv_unlock_id, vip, parent_id, builder
CATEGORIES = [
    (0, 1, "Dress Set", "dress_up", 16, 1, 1, 0, 0, "dress"),
    (1, 2, "Top", "dress_up", 18, 2, 1, 0, 0, "top"),
    (2, 3, "Bottom", "dress_up", 14, 3, 1, 0, 0, "bottom"),
    (3, 4, "Shoes", "dress_up", 12, 4, 1, 0, 0, "shoes"),
    (4, 5, "Earrings", "dress_up", 29, 9, 6, 0, 0, "earrings"),
    (5, 6, "Accessory", "dress_up", 36, 7, 2, 0, 0, None),
    (6, 7, "Bag", "dress_up", 28, 8, 3, 0, 0, "bag"),
    (7, 8, "Necklace", "dress_up", 27, 10, 7, 0, 0, "necklace"),
    (8, 9, "Blush", "make_up", 9, 105, 5, 0, 0, "blush"),
    (9, 10, "Eyebrows", "make_up", 8, 104, 4, 0, 0, "brows"),
    (10, 11, "Eyeshadow", "make_up", 6, 106, 10, 0, 0, "shadow"),
    (11, 12, "Hair", "dress_up", 40, 5, 1, 0, 0, "hair"),
    (12, 13, "Lens", "make_up", 4, 103, 1, 0, 0, "lens"),
    (13, 14, "Lips", "make_up", 10, 101, 1, 0, 0, "lips"),
    (14, 15, "Mascara", "make_up", 7, 107, 10, 0, 0, "mascara"),
    (15, 16, "Flowers", "dress_up", 42, 15, 11, 0, 0, "flowers"),
    (16, 17, "Face Mask", "dress_up", 30, 16, 11, 0, 0, "facemask"),
    (17, 18, "Glass", "dress_up", 31, 12, 8, 0, 0, "glass"),
    (18, 19, "Socks", "dress_up", 3, 13, 10, 0, 0, "socks"),
    (19, 20, "Tattoo", "dress_up", 2, 14, 9, 0, 0, "tattoo"),
    (20, 21, "Jacket", "dress_up", 20, 11, 10, 0, 0, "jacket"),
    (21, 29, "Specials", "dress_up", 46, 30, 11, 0, 6, "specials"),
    (22, 30, "Scarf", "dress_up", 24, 23, 2, 0, 6, "scarf"),
    (23, 35, "Belt", "dress_up", 19, 24, 2, 0, 6, "belt"),
    (24, 32, "Hat", "dress_up", 44, 21, 2, 0, 6, "hat"),
    (25, 33, "Bracelet", "dress_up", 25, 25, 2, 0, 6, "bracelet"),
    (26, 34, "Stolecape", "dress_up", 22, 26, 10, 0, 6, "cape"),
    (27, 36, "Gloves", "dress_up", 23, 27, 10, 0, 6, "gloves"),
    (28, 31, "Wings", "dress_up", 21, 28, 12, 1, 6, "wings"),
    (29, 37, "Pin", "dress_up", 26, 29, 2, 0, 6, "pin"),
    (30, 38, "Mask", "dress_up", 45, 31, 11, 0, 6, "mask"),
    (31, 42, "Eyes", "make_up", 5, 102, 1, 0, 0, "eyes"),
    (32, 41, "Skin", "dress_up", 1, 6, 1, 0, 0, "skin"),
    (33, 39, "Ballon", "dress_up", 47, 32, 11, 0, 6, "balloon"),
    (34, 44, "Nails", "make_up", 11, 108, 12, 0, 0, None),
    (35, 40, "Veil", "dress_up", 43, 33, 12, 1, 6, "veil"),
]

POS = {c[0]: c for c in CATEGORIES}
BY_ID = {c[1]: c for c in CATEGORIES}
ACCESSORY_ID = 6
SKIN_ID = 41
DEFAULT_SKIN_ITEM = 2648
FORCED_EYES_ITEM = 3793

# Pictures of these categories (and of makeup) are drawn at four times the model scale.
QUARTER_POSITIONS = {4, 7, 11, 16}


def is_quarter(cat):
    return cat[3] == "make_up" or cat[0] in QUARTER_POSITIONS


GROUP_TYPE_LEVELS = [
    (1, "Basics", 0), (2, "Accessories", 2), (3, "Bags", 3), (4, "Eyebrows", 4),
    (5, "Blush", 6), (6, "Earrings", 8), (7, "Necklaces", 12), (8, "Glasses", 16),
    (9, "Tattoos", 25), (10, "Layers", 10), (11, "Extras", 20), (12, "Premium", 30),
]

GROUP_LEVEL_TOPICS = [
    (1, "Starter", 0), (2, "Rising", 2), (3, "Stylist", 5), (4, "Trendsetter", 10),
    (5, "Icon", 18), (6, "Legend", 30),
]

# id, from, to, winProbility, winWeight, randomFactor, reward, currency
LEVEL_TASKS = [
    (1, 0, 4, 100, 0, 0.6, 100, 1),
    (2, 5, 14, 70, 10, 0.5, 150, 1),
    (3, 15, 29, 60, 12, 0.4, 200, 1),
    (4, 30, 59, 55, 15, 0.3, 250, 1),
    (5, 60, 99, 50, 15, 0.25, 300, 1),
    (6, 100, 149, 45, 18, 0.2, 400, 1),
    (7, 150, 1000000, 40, 20, 0.15, 500, 1),
    (8, 0, 1000000, 50, 15, 0.3, 5, 2),
]

STYLES = ["casual", "sport", "street", "evening", "royal", "chic", "beach", "boho", "india",
          "party", "winter", "spooky", "festive", "spring"]
EVENT_STYLES = ["spooky", "festive", "spring"]
REGULAR_STYLES = [s for s in STYLES if s not in EVENT_STYLES]
STYLE_ID = {s: i + 1 for i, s in enumerate(STYLES)}

PALETTES = {
    "casual": ["#90caf9", "#f8bbd0", "#fff59d", "#a5d6a7", "#5c7cbf", "#ffffff", "#ffcc80"],
    "sport": ["#ef5350", "#42a5f5", "#66bb6a", "#ffffff", "#212121", "#ffca28"],
    "street": ["#212121", "#ff7043", "#9ccc65", "#7e57c2", "#eceff1", "#ffee58"],
    "evening": ["#1a237e", "#880e4f", "#212121", "#4a148c", "#b71c1c", "#004d40"],
    "royal": ["#6a1b9a", "#ffd54f", "#1565c0", "#ad1457", "#f5f5f5", "#00695c"],
    "chic": ["#212121", "#fafafa", "#d7ccc8", "#e57373", "#90a4ae", "#f8bbd0"],
    "beach": ["#4dd0e1", "#ffab91", "#fff176", "#81c784", "#f06292", "#4fc3f7"],
    "boho": ["#a1887f", "#ffb74d", "#8d6e63", "#aed581", "#e57373", "#ffe0b2"],
    "india": ["#ff9800", "#d81b60", "#ffd54f", "#c62828", "#00897b", "#7b1fa2"],
    "party": ["#ec407a", "#ab47bc", "#26c6da", "#ffd740", "#e040fb", "#ff5252"],
    "winter": ["#b3e5fc", "#ffffff", "#90a4ae", "#c62828", "#5d4037", "#3949ab"],
    "spooky": ["#ff6f00", "#4a148c", "#212121", "#6a1b9a", "#33691e", "#b71c1c"],
    "festive": ["#c62828", "#2e7d32", "#ffd54f", "#ffffff", "#b71c1c", "#1b5e20"],
    "spring": ["#f8bbd0", "#c5e1a5", "#fff9c4", "#b39ddb", "#80deea", "#ffccbc"],
}
ACCENTS = {
    "casual": "#ffffff", "sport": "#ffffff", "street": "#ffeb3b", "evening": "#ffd54f",
    "royal": "#ffd700", "chic": "#212121", "beach": "#ffffff", "boho": "#6d4c41", "india": "#ffd700",
    "party": "#fff59d", "winter": "#eceff1", "spooky": "#ff9800", "festive": "#ffd54f", "spring": "#ffffff",
}
PATTERNS = {
    "casual": ["stripes", "check", "solid", "dots"], "sport": ["stripes", "solid", "vstripes"],
    "street": ["check", "vstripes", "solid"], "evening": ["solid", "sparkle", "gradient"],
    "royal": ["sparkle", "gradient", "floral"], "chic": ["solid", "stripes", "dots"],
    "beach": ["leaves", "floral", "stripes", "gradient"], "boho": ["floral", "paisley", "leaves"],
    "india": ["paisley", "gradient", "sparkle"], "party": ["sparkle", "gradient", "dots"],
    "winter": ["check", "solid", "vstripes"], "spooky": ["solid", "stripes", "dots"],
    "festive": ["sparkle", "check", "solid"], "spring": ["floral", "dots", "gradient"],
}

HAIR_COLOURS = ["#2b1d16", "#5d4037", "#8d5524", "#e6c36a", "#efe3c3", "#b5452b", "#f48fb1",
                "#b39ddb", "#64b5f6", "#cfd8dc", "#3e2723", "#a1887f"]
LIP_COLOURS = ["#d48a8a", "#e57373", "#c62828", "#ad1457", "#f06292", "#ff8a65", "#8e244d",
               "#b56576", "#ff5252", "#9c27b0", "#e91e63", "#a0522d", "#ff80ab", "#6a1b3a"]
LENS_COLOURS = ["#6d4c41", "#1e88e5", "#43a047", "#78909c", "#8e24aa", "#a1887f", "#ffb300",
                "#ec407a", "#26c6da", "#3949ab", "#2e7d32", "#b0bec5", "#d84315", "#00897b"]
BROW_COLOURS = ["#3e2723", "#5d4037", "#8d6e63", "#212121", "#a1887f", "#6d4c41"]
LINER_COLOURS = ["#111111", "#3e2723", "#1a237e", "#4a148c", "#004d40", "#b8860b", "#212121"]
SKINS = [  # id, name, tone, shade
    (2647, "porcelain", "#fde3d3", "#e0b49c"),
    (2648, "peach", "#f6cfb5", "#d49f82"),
    (2649, "honey", "#e3ac82", "#b97c57"),
    (2650, "caramel", "#c98b5e", "#99603a"),
    (2651, "cocoa", "#8d5a3b", "#643c24"),
    (2652, "ebony", "#5e3a26", "#3e2416"),
    (2653, "moonlight", "#e6e0f5", "#b6aad6"),
]
MODEL_SKIN = SKINS[1]

# Topics: id, key name, English title, styles, group, vip, countries, emphasised categories
TOPICS = [
    (2, "evening_gala", "Evening Gala", ["evening", "royal", "chic"], 1, 0, ["ALL"], [1, 4, 12]),
    (1, "casual_day", "Casual Day", ["casual", "sport", "street"], 1, 0, ["ALL"], [2, 3, 4]),
    (3, "beach_party", "Beach Party", ["beach", "boho"], 1, 0, ["ALL"], [1, 32, 18]),
    (26, "night_party", "Night Party", ["party", "evening", "street"], 2, 0, ["ALL"], [1, 14, 42]),
    (4, "india_festival", "India Festival", ["india", "royal"], 3, 0, ["ALL"], [1, 8, 5]),
    (5, "winter_wonderland", "Winter Wonderland", ["winter", "casual"], 3, 0, ["ALL"], [2, 21, 4]),
    (6, "paris_chic", "Paris Chic", ["chic", "evening", "casual"], 4, 0, ["ALL"], [2, 3, 7]),
    (7, "royal_ball", "Royal Ball", ["royal", "evening"], 2, 1, ["ALL"], [1, 32, 8]),
    (8, "tokyo_street", "Tokyo Street", ["street", "sport", "party"], 1, 0, ["JP"], [2, 3, 12]),
    (9, "boho_festival", "Boho Festival", ["boho", "beach", "casual"], 5, 0, ["ALL"], [1, 16, 32]),
]
EVENT_TOPICS = [
    (101, "halloween_night", "Halloween Night", ["spooky", "party"], 1, 0, ["ALL"], [1, 32, 14]),
    (102, "winter_holidays", "Winter Holidays", ["festive", "winter"], 1, 0, ["ALL"], [1, 2, 21]),
    (103, "spring_blossom", "Spring Blossom", ["spring", "boho"], 1, 0, ["ALL"], [1, 16, 11]),
]
FIRST_MATCH_TOPIC = 2

# Levels at which new items appear (announced on the roadmap).
ITEM_UNLOCK_LEVELS = [9, 14, 18, 24, 28, 35, 45, 55, 65, 75, 80, 95, 105, 110, 125, 140, 150]

MAIN_CATEGORY_IDS = [1, 2, 3, 4, 12, 14, 42, 13, 10]  # at least 12 items each per topic
TOPIC_MAIN_COUNT = 14
TOPIC_MINOR_COUNT = 7


def _variants(builder, style, rng):
    """Drawing parameters of one item of a category in a style."""
    pal = PALETTES[style]
    c1 = rng.choice(pal)
    c2 = ACCENTS[style] if rng.random() < 0.6 else rng.choice(pal)
    if c2 == c1:
        c2 = ACCENTS[style]
    p = {"c1": c1, "c2": c2, "pattern": rng.choice(PATTERNS[style])}
    if builder == "dress":
        kinds = {
            "evening": ["gown", "mermaid", "midi_train", "slip"], "royal": ["gown", "midi_train", "gown"],
            "beach": ["mini", "skater", "midi"], "india": ["sari", "gown", "midi"],
            "party": ["mini", "slip", "skater"], "spooky": ["skater", "gown", "mini"],
            "festive": ["skater", "midi", "gown"], "spring": ["skater", "midi", "mini"],
        }.get(style, ["mini", "skater", "midi", "midi_train"])
        kind = rng.choice(kinds)
        shapes = {
            "mini": dict(hem=790, flare=34), "skater": dict(hem=820, flare=62, belt=True),
            "midi": dict(hem=940, flare=46), "midi_train": dict(hem=960, flare=50, back=True),
            "gown": dict(hem=1238, flare=120), "mermaid": dict(hem=1240, flare=70),
            "slip": dict(hem=880, flare=22), "sari": dict(hem=1236, flare=80),
        }[kind]
        p.update(shapes)
        p["kind"] = kind
        p["neck"] = rng.choice({"sari": ["off", "halter"], "gown": ["strapless", "v", "off", "halter"],
                                "mermaid": ["strapless", "v"]}.get(kind, ["round", "v", "halter", "strapless", "off"]))
        if p["neck"] in ("round", "v", "high"):
            p["sleeve"] = rng.choice(["none", "short", "puff", "long", "bell"] if style != "beach" else ["none", "short"])
        p["wavy"] = rng.random() < 0.3
        p["mask"] = p["hem"] > 1150
        p["tiers"] = style in ("party", "boho", "spring", "royal", "casual", "festive") and rng.random() < 0.4
        p["bow"] = rng.random() < 0.2
    elif builder == "top":
        kind = rng.choice({"winter": ["sweater", "sweater", "shirt"], "sport": ["tee", "tank", "crop"],
                           "beach": ["tank", "crop", "tee"], "evening": ["blouse", "crop", "tank"],
                           "chic": ["blouse", "shirt", "tee"]}.get(style, ["tee", "tank", "blouse", "crop", "sweater", "shirt"]))
        p.update({
            "tee": dict(neck="round", sleeve="short", hem=606), "tank": dict(neck="halter", hem=596),
            "blouse": dict(neck="v", sleeve="puff", hem=616, buttons=True),
            "crop": dict(neck=rng.choice(["strapless", "off", "round"]), hem=500),
            "sweater": dict(neck="high", sleeve="long", hem=650, loose=True),
            "shirt": dict(neck="round", sleeve="long", hem=630, collar=True, buttons=True),
        }[kind])
        p["kind"] = kind
    elif builder == "bottom":
        kind = rng.choice({"sport": ["leggings", "shorts", "pants"], "beach": ["shorts", "mini", "midi"],
                           "evening": ["maxi", "midi", "pants"], "street": ["pants", "flares", "shorts", "mini"],
                           "winter": ["pants", "maxi", "leggings"], "boho": ["maxi", "flares", "midi"]}.get(
            style, ["shorts", "mini", "midi", "maxi", "pants", "flares", "leggings"]))
        p.update({
            "shorts": dict(kind="shorts", hem=748), "leggings": dict(kind="leggings", hem=1180),
            "pants": dict(kind="pants", hem=1200), "flares": dict(kind="flares", hem=1226),
            "mini": dict(kind="skirt", hem=780, flare=30), "midi": dict(kind="skirt", hem=950, flare=50),
            "maxi": dict(kind="skirt", hem=1226, flare=90),
        }[kind])
        p["wavy"] = rng.random() < 0.25
        p["mask"] = p["hem"] > 1150
        p["label"] = kind
        p["tiers"] = kind in ("midi", "maxi") and rng.random() < 0.4
    elif builder == "shoes":
        kind = rng.choice({"winter": ["boots", "ankle", "boots"], "beach": ["sandals", "flats", "sandals"],
                           "sport": ["sneakers", "sneakers", "flats"], "evening": ["heels", "heels", "sandals"],
                           "royal": ["heels", "flats"], "street": ["sneakers", "ankle", "boots"]}.get(
            style, ["sneakers", "heels", "sandals", "flats", "ankle", "boots"]))
        p["kind"] = kind
        if kind == "boots":
            p["top"] = rng.choice([960, 1000, 1040])
        p["mask"] = kind in ("boots", "ankle")
    elif builder == "hair":
        p["c1"] = rng.choice(HAIR_COLOURS if style not in ("party", "spooky", "spring") else HAIR_COLOURS[5:10])
        p["pattern"] = "solid"
        p["length"] = rng.choice([330, 380, 450, 520, 600])
        p["volume"] = rng.choice([0, 6, 12, 20])
        p["bangs"] = rng.choice(["straight", "side", "none", "curtain"])
        p["curly"] = rng.random() < 0.3
        r = rng.random()
        if r < 0.15:
            p["updo"] = True
        elif r < 0.3:
            p["pony"] = True
            p["length"] = max(p["length"], 480)
    elif builder in ("lips", "lens", "brows", "eyes", "shadow", "mascara", "blush"):
        p["pattern"] = "solid"
        if builder == "lips":
            p["c1"] = rng.choice(LIP_COLOURS)
            p["w"] = rng.choice([-2, 0, 2, 4])
            p["full"] = rng.choice([0, 2, 4])
            p["gloss"] = rng.random() < 0.4
        elif builder == "lens":
            p["c1"] = rng.choice(LENS_COLOURS)
            p["ring"] = rng.random() < 0.5
            p["c2"] = rng.choice(LENS_COLOURS)
        elif builder == "brows":
            p["c1"] = rng.choice(BROW_COLOURS)
            p["arch"] = rng.choice([2, 4, 6, 8])
            p["thick"] = rng.choice([3, 4, 5, 6])
        elif builder == "eyes":
            p["c1"] = rng.choice(LINER_COLOURS)
            p["wing"] = rng.choice([0, 4, 8, 12])
            p["lashes"] = rng.choice([2, 3, 4, 5])
        elif builder == "mascara":
            p["c1"] = rng.choice(LINER_COLOURS)
            p["n"] = rng.choice([5, 6, 7])
            p["len"] = rng.choice([6, 8, 10])
        elif builder == "blush":
            p["c1"] = rng.choice(["#f48fb1", "#ff8a80", "#ffab91", "#f06292", "#e1bee7", "#ffcdd2"])
            p["w"] = rng.choice([0, 3, 6])
        else:
            p["c1"] = rng.choice(pal)
    elif builder == "earrings":
        p["kind"] = rng.choice(["hoop", "drop", "stud"])
        p["pattern"] = "solid"
        p["c1"] = rng.choice(["#ffd54f", "#e0e0e0", "#f48fb1", c1])
    elif builder == "necklace":
        p["kind"] = rng.choice(["pendant", "pearls", "choker", "pendant"])
        p["drop"] = rng.choice([0, 10, 20])
        p["pattern"] = "solid"
        p["c1"] = rng.choice(["#ffd54f", "#bdbdbd", c1])
    elif builder == "bag":
        p["kind"] = rng.choice(["tote", "clutch", "shoulder"])
    elif builder == "glass":
        p["kind"] = rng.choice(["round", "cat"])
        p["dark"] = rng.random() < 0.5
        p["pattern"] = "solid"
    elif builder == "socks":
        p["top"] = rng.choice([880, 960, 1080])
    elif builder == "tattoo":
        p["kind"] = rng.choice(["heart", "star", "leaf"])
        p["pattern"] = "solid"
        p["c1"] = rng.choice(["#37474f", "#1565c0", "#ad1457", "#2e7d32"])
    elif builder == "jacket":
        p["hem"] = rng.choice([600, 660, 760])
    elif builder == "hat":
        p["kind"] = rng.choice({"beach": ["sunhat", "sunhat", "flowercrown"], "winter": ["beanie", "beanie", "fedora"],
                                "royal": ["tiara", "tiara"], "evening": ["tiara", "fedora", "headband"],
                                "boho": ["flowercrown", "sunhat"], "spring": ["flowercrown", "headband"],
                                "festive": ["beanie", "headband"]}.get(style, ["sunhat", "beanie", "fedora", "tiara", "headband", "flowercrown"]))
        p["head"] = p["kind"] in ("tiara", "headband", "flowercrown")
    elif builder == "cape":
        p["hem"] = rng.choice([900, 1040, 1180])
    elif builder == "gloves":
        p["long"] = rng.random() < 0.5
    elif builder == "veil":
        p["hem"] = rng.choice([760, 980, 1200])
        p["c1"] = "#ffffff"
        p["pattern"] = "solid"
    elif builder == "wings":
        p["pattern"] = "gradient"
    return p


def _price(rng, vip_chance=0.08):
    r = rng.random()
    if r < 0.34:
        return 0, "1"
    if r < 0.9:
        return rng.choice([50, 80, 100, 150, 200, 250, 300, 400, 500, 750]), "1"
    return rng.choice([5, 8, 10, 15, 20, 30, 50]), "2"


class Item:
    def __init__(self, iid, cat, style, params, rng, event=False):
        self.id = iid
        self.cat = cat
        self.style = style
        self.params = params
        self.event = event
        builder = cat[9]
        self.name = "%s_%d" % (builder, iid)
        self.price, self.unit = _price(rng)
        self.vip = 1 if rng.random() < 0.08 else 0
        r = rng.random()
        self.level = 0 if r < 0.72 else rng.choice(ITEM_UNLOCK_LEVELS)
        self.models = [1]
        self.quality = rng.uniform(0.0, 2.0)
        self.mask = bool(params.get("mask"))
        self.head = bool(params.get("head"))
        self.shape = None  # filled by the renderer-independent geometry pass


def build_catalogue():
    """Returns (pool, skins): pool maps category id -> list of Items."""
    rng = random.Random(SEED)
    pool = {}
    next_id = [1001]

    def new_id():
        i = next_id[0]
        next_id[0] += 1
        if i in (DEFAULT_SKIN_ITEM, FORCED_EYES_ITEM) or 2647 <= i <= 2653:
            return new_id()
        return i

    for cat in CATEGORIES:
        builder = cat[9]
        if builder is None or builder == "skin":
            continue
        crng = random.Random("%d-%d" % (SEED, cat[1]))
        items = []
        main = cat[1] in MAIN_CATEGORY_IDS
        per_regular = 2 if main else 1
        per_event = 4 if main else 2
        for style in REGULAR_STYLES:
            for _ in range(per_regular):
                items.append(Item(new_id(), cat, style, _variants(builder, style, crng), crng))
        for style in EVENT_STYLES:
            for _ in range(per_event):
                items.append(Item(new_id(), cat, style, _variants(builder, style, crng), crng, event=True))
        pool[cat[1]] = items
    # the item the competitor can be forced to wear
    eyes = pool[42]
    eyes[0].id = FORCED_EYES_ITEM
    eyes[0].name = "eyes_%d" % FORCED_EYES_ITEM
    # a few items that only fit the second model
    for cid in (1, 2, 3, 12):
        pool[cid][3].models = [2]
        pool[cid][7].models = [1, 2]
    skins = []
    for sid, sname, tone, sh in SKINS:
        it = Item(sid, BY_ID[SKIN_ID], "casual", {"tone": tone, "shade": sh}, rng)
        it.name = "skin_%s" % sname
        it.price, it.unit, it.level, it.vip = 0, "1", 0, 0
        skins.append(it)
    skins[6].vip = 1
    skins[5].price = 200
    skins[4].level = 9
    return pool, skins


def item_geometry(item):
    builder = item.cat[9]
    if builder == "skin":
        return None
    p = dict(item.params)
    return BUILDERS[builder](p, p["c1"])
