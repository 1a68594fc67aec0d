"""Display names of the bot competitors and of the generated leaderboard players."""

import random

FIRST = ["Mia", "Luna", "Ava", "Zoe", "Lily", "Emma", "Chloe", "Nora", "Isla", "Aria", "Ella", "Ruby",
         "Maya", "Sofia", "Leah", "Nina", "Jade", "Iris", "Rosa", "Clara", "Hana", "Yuki", "Sakura", "Mei",
         "Priya", "Anika", "Leila", "Amara", "Zara", "Esme", "Olive", "Daisy", "Stella", "Bella", "Gigi",
         "Coco", "Lola", "Mila", "Elsa", "Freya", "Ingrid", "Lucia", "Paloma", "Valentina", "Camila",
         "Isabel", "Noemi", "Selin", "Aylin", "Nadia", "Tara", "Kiara", "Dalia", "Fleur", "Margot",
         "Amelie", "Juliette", "Vivi", "Skye", "Willow", "Hazel", "Ivy", "Poppy", "Violet", "Pearl",
         "Sienna", "Aurora", "Celeste", "Thea", "Wren"]
TAILS = ["Star", "Rose", "Glam", "Chic", "Belle", "Moon", "Sparkle", "Muse", "Pearl", "Bloom",
         "Vogue", "Silk", "Gem", "Diva", "Honey", "Sky", "Petal", "Kiss", "Lace", "Glow"]


def _names(count, seed):
    rng = random.Random(seed)
    out = []
    seen = set()
    while len(out) < count:
        first = rng.choice(FIRST)
        form = rng.randrange(4)
        if form == 0:
            name = first
        elif form == 1:
            name = first + rng.choice(TAILS)
        elif form == 2:
            name = "%s_%s" % (first, rng.choice(TAILS))
        else:
            name = "%s%02d" % (first, rng.randrange(1, 100))
        if name not in seen:
            seen.add(name)
            out.append(name)
    return out


def competitor_names():
    return _names(200, "competitors")


def leaderboard_names():
    return _names(213, "leaderboard")
