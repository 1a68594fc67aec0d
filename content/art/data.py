"""Writes every JSON document of the built-in content and of the reference server."""

import calendar
import json
import os
import random

import catalog as C
import names

VERSION = 1


def unix(y, m, d):
    return calendar.timegm((y, m, d, 0, 0, 0, 0, 0, 0))


def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(obj, fh, indent=1, ensure_ascii=False)
        fh.write("\n")


def pic(path):
    """Record form of a picture name: the built-in file without ".bytes"."""
    return path + ".bytes"


ITEM_DIR = "uploads/item/"
BLACK = ITEM_DIR + "black.png.bytes"
HEAD = ITEM_DIR + "item_head.png.bytes"


def item_position(item):
    if item.cat[9] == "skin":
        return 375.0, 667.0
    cx, cy = item.shape.centre()
    k = 4.0 if C.is_quarter(item.cat) else 1.0
    return round(cx * k, 1), round(cy * k, 1)


def thumb_top_of(item):
    if item.cat[0] in (0, 2, 3) and item.mask:
        return BLACK
    if item.cat[1] == 32 and item.head:
        return HEAD
    if item.shape is not None and item.shape.back is not None:
        return pic(ITEM_DIR + item.name + "_back.png")
    return ""


def item_score(item, topic_styles, rng):
    s = 2.0 + item.quality
    if item.style == topic_styles[0]:
        s += 5.0
    elif item.style in topic_styles:
        s += 3.5
    if item.vip:
        s += 1.5
    if item.unit == "2" and item.price > 0:
        s += 1.0
    s += item.level / 60.0
    return round(s + rng.uniform(0, 0.6), 1)


def item_record(item, topic_styles, rng):
    px, py = item_position(item)
    return {
        "id": item.id,
        "image": pic(ITEM_DIR + item.name + ".png"),
        "price": item.price,
        "price_unit": item.unit,
        "pos_x": px,
        "pos_y": py,
        "styles": [{"id": C.STYLE_ID[item.style], "score": item_score(item, topic_styles, rng)}],
        "thumb_top": thumb_top_of(item),
        "thumb_bottom": pic(ITEM_DIR + item.name + "_thumb.png"),
        "level_unlock": item.level,
        "in_local": 0 if item.event else 1,
        "models": list(item.models),
        "vip": item.vip,
    }


def pick_items(pool, styles, count, rng, event):
    own = [it for it in pool if it.style in styles and (event or not it.event)]
    others = [it for it in pool if it.style not in styles and not it.event]
    rng.shuffle(others)
    chosen = own[: max(0, count - 3)] + others
    chosen = chosen[:count]
    chosen.sort(key=lambda it: it.id)
    return chosen


def topic_catalogue(topic, pool, skins, event=False):
    tid, key, title, styles, group, vip, countries, emph = topic
    rng = random.Random("%d-topic-%d" % (C.SEED, tid))
    types = []
    accessory_children = []
    used_ids = []
    for cat in C.CATEGORIES:
        cid = cat[1]
        if cid == C.SKIN_ID:
            items = skins
        elif cid in pool:
            count = C.TOPIC_MAIN_COUNT if cid in C.MAIN_CATEGORY_IDS else C.TOPIC_MINOR_COUNT
            items = pick_items(pool[cid], styles, count, rng, event)
        else:
            continue
        records = [item_record(it, styles, rng) for it in items]
        if cat[8] == C.ACCESSORY_ID:
            accessory_children.extend(records)
        types.append({"type": cid, "items": records})
        used_ids.append(cid)
    types.append({"type": C.ACCESSORY_ID, "items": accessory_children})
    used_ids.append(C.ACCESSORY_ID)
    return {"version": VERSION, "types": types}, used_ids


def factor_types(topic, used_ids):
    tid, key, title, styles, group, vip, countries, emph = topic
    rng = random.Random("%d-factor-%d" % (C.SEED, tid))
    out = []
    for cat in C.CATEGORIES:
        cid = cat[1]
        if cid not in used_ids:
            continue
        f = rng.choice([0.8, 1.0, 1.0, 1.2])
        if cid in emph:
            f = 1.5
        if cid == 1:
            f *= 2.0  # a dress set stands against a top and a bottom together
        out.append({"id": cid, "factor": round(f, 2)})
    return out


def topic_record(topic, used_ids, event=False):
    tid, key, title, styles, group, vip, countries, emph = topic
    return {
        "id": tid,
        "name": key,
        "image": "" if event else pic("uploads/topic/%s.png" % key),
        "group_level_id": group,
        "in_local": 0 if event else 1,
        "locale": {"vi": title, "en": title},
        "vip": vip,
        "countries": countries,
        "factor_types": factor_types(topic, used_ids),
    }


TASK_TEXTS = {
    "evening_gala": ("Red Carpet Star", "Walk the red carpet in the most dazzling gown of the night."),
    "casual_day": ("Weekend Stroll", "Comfy, cute and ready for brunch with friends."),
    "beach_party": ("Sunset Beach Party", "Sun, sand and a breezy look for the party by the sea."),
    "night_party": ("Neon Night", "Shine under the disco lights at the hottest party in town."),
    "india_festival": ("Festival of Colours", "Celebrate in rich colours, gold and sparkling jewels."),
    "winter_wonderland": ("Snow Day", "Stay warm and stylish among the snowflakes."),
    "paris_chic": ("Cafe in Paris", "Effortless elegance for an afternoon by the Seine."),
    "royal_ball": ("The Royal Ball", "A gown fit for a princess at the palace ball."),
    "tokyo_street": ("Harajuku Walk", "Bold, playful street style for the streets of Tokyo."),
    "boho_festival": ("Music Festival", "Flowers, fringe and free spirit for the festival stage."),
    "halloween_night": ("Spooky Soiree", "Dress up for the spookiest party of the year."),
    "winter_holidays": ("Holiday Lights", "Festive sparkle for the holiday celebration."),
    "spring_blossom": ("Blossom Picnic", "Pastels and petals for a picnic under cherry trees."),
}

TOPIC_ROW = {1: 1, 2: 2, 3: 2, 4: 3, 5: 4, 6: 5}

# Tasks that leave categories out (ids of the category table): a barefoot dance class with bare
# lips, so a match can lack the shoes and lips tabs.
EXTRA_TASKS = {
    "tokyo_street": [("Dance Studio", "Barefoot moves and bold eyes for the Harajuku dance class.",
                      (4, 14))],
}


def task_records(topic, used_ids, event=False):
    tid, key, title, styles, group, vip, countries, emph = topic
    name, desc = TASK_TEXTS[key]
    filters = [c[1] for c in C.CATEGORIES if c[1] in used_ids]
    base = {
        "cover": pic("uploads/task/%s_cover.png" % key),
        "background": pic("uploads/task/%s_bg.png" % key),
        "require_topic": tid,
        "category_id": 2 if event else 1,
        "require_styles": [{"id": C.STYLE_ID[s], "factor": 1.0} for s in styles],
        "filter_types": filters,
        "in_local": 0 if event else 1,
    }
    rows = [3, 4] if event else [TOPIC_ROW[group], 8]
    out = []
    for k, row in enumerate(rows):
        rec = {"id": tid * 10 + k + 1,
               "name": {"vi": name, "en": name if k == 0 else name + " (Gem Prize)"},
               "description": {"vi": desc, "en": desc}}
        rec.update(base)
        rec["group_level_id"] = row
        out.append(rec)
    for extra_name, extra_desc, without in EXTRA_TASKS.get(key, []):
        rec = {"id": tid * 10 + len(out) + 1,
               "name": {"vi": extra_name, "en": extra_name},
               "description": {"vi": extra_desc, "en": extra_desc}}
        rec.update(base)
        rec["filter_types"] = [c for c in filters if c not in without]
        rec["group_level_id"] = rows[0]
        out.append(rec)
    return out


def types_records():
    out = []
    for pos, cid, name, category, order_layer, order_num, lv, vip, parent, builder in C.CATEGORIES:
        icon = pic("uploads/type/%s.png" % name.lower().replace(" ", "_"))
        out.append({"id": cid, "name": name, "category": category, "icon": icon,
                    "icon_selected": icon, "lv_unlock_id": lv, "parent_id": parent,
                    "order_layer": order_layer, "order_num": order_num, "vip": vip})
    return out


# ------------------------------------------------------------ remote defaults

CITY_LEVELS = [(15, "NewYork", "New York"), (22, "Paris", "Paris"), (30, "London", "London"),
               (40, "Milan", "Milan"), (50, "Tokyo", "Tokyo"), (60, "Berlin", "Berlin"),
               (70, "Dubai", "Dubai"), (85, "Singapore", "Singapore"), (100, "Sydney", "Sydney"),
               (115, "Rio", "Rio de Janeiro"), (130, "NewDelh", "New Delhi")]
UNLOCK_LEVELS = {2: ("UNLOCK_DAILYSPIN", "Daily Spin"), 3: ("UNLOCK_BAG", "Bags"),
                 4: ("UNLOCK_EYEBROWS", "Eyebrows"), 5: ("UNLOCK_EVENT_MODE", "Events"),
                 6: ("UNLOCK_BLUSH", "Blush"), 8: ("UNLOCK_EARRINGS", "Earrings"),
                 12: ("UNLOCK_NECKLACE", "Necklaces"), 16: ("UNLOCK_GLASS", "Glasses"),
                 25: ("UNLOCK_TATTOO", "Tattoos")}
AVATAR_LEVELS = "0,0,7,7,10,10,20,20,26,26,37,37,44,44,53,53,63,63,72,72,82,82,90,90,99,99,109,109,121,128,138"


def roadmap():
    rng = random.Random("%d-roadmap" % C.SEED)
    cities = {lv: (key, label) for lv, key, label in CITY_LEVELS}
    avatar_levels = sorted(set(int(x) for x in AVATAR_LEVELS.split(",")) - {0})
    prizes = []
    for level in range(1, 151):
        cash = 50 * (1 + level // 10)
        gem = 2 + level // 15
        if level in cities:
            key, label = cities[level]
            bf, tf, free = "UNLOCK_CITY_" + key, "Welcome to " + label, [{"type": "GEM", "value": gem * 2}, {"type": "CASH", "value": cash * 2}]
        elif level in UNLOCK_LEVELS:
            bf, label = UNLOCK_LEVELS[level]
            tf, free = label + " unlocked", []
        elif level in avatar_levels:
            bf, tf, free = "UNLOCK_AVATAR", "New avatars", []
        elif level in C.ITEM_UNLOCK_LEVELS:
            bf, tf, free = "UNLOCK_ITEMS", "New items", []
        else:
            kind = rng.choice(["CASH", "CASH", "GEM", "BOTH"])
            if kind == "CASH":
                bf, tf, free = "REWARD_CASH", "%d Cash" % cash, [{"type": "CASH", "value": cash}]
            elif kind == "GEM":
                bf, tf, free = "REWARD_GEM", "%d Gems" % gem, [{"type": "GEM", "value": gem}]
            else:
                bf, tf, free = "REWARD_GEM_AND_CASH", "%d Gems + %d Cash" % (gem, cash), [
                    {"type": "GEM", "value": gem}, {"type": "CASH", "value": cash}]
        pk = ["REWARD_GEM", "REWARD_CASH", "REWARD_GEM_AND_CASH"][level % 3]
        if pk == "REWARD_GEM":
            prem, tp = [{"type": "GEM", "value": gem * 2}], "%d Gems" % (gem * 2)
        elif pk == "REWARD_CASH":
            prem, tp = [{"type": "CASH", "value": cash * 2}], "%d Cash" % (cash * 2)
        else:
            prem, tp = [{"type": "GEM", "value": gem}, {"type": "CASH", "value": cash * 2}], "%d Gems + %d Cash" % (gem, cash * 2)
        prizes.append({"level": level, "text_free": tf, "text_premium": tp,
                       "tooltip_free": tf, "tooltip_premium": "VIP reward: " + tp,
                       "banner_free": bf, "banner_premium": pk, "free": free, "premium": prem})
    return {"roadMapPrizes": prizes}


MISSION_KINDS = [
    ("WIN_XXX_MATCHES", "Win %d matches", [2, 3, 5]),
    ("WIN_XXX_MATCHES_IN_A_ROW", "Win %d matches in a row", [2, 3]),
    ("COMPLETE_XXX_MATCHES", "Play %d matches", [3, 4, 6]),
    ("EARN_XXX_SOFT_CURRENCY", "Earn %d cash", [300, 500, 800]),
    ("EARN_XXX_HARD_CURRENCY", "Earn %d gems", [5, 10]),
    ("COLLECT_XXX_POINTS", "Collect %d points", [2000, 3000, 5000]),
    ("BUY_XXX_ITEM_AD", "Hire %d items with a video", [1, 2]),
    ("BUY_XXX_ITEM_SOFT_CURRENCY", "Buy %d items with cash", [1, 2, 3]),
    ("BUY_XXX_ITEM_HARD_CURRENCY", "Buy %d items with gems", [1]),
    ("SHARE_XXX_TIME", "Share your look %d times", [1, 2]),
    ("TAKE_XXX_PHOTO", "Save %d photos of your look", [1, 2]),
]


def daily_missions():
    rng = random.Random("%d-missions" % C.SEED)
    days = []
    kinds = list(range(len(MISSION_KINDS)))
    for day in range(1, 8):
        rng.shuffle(kinds)
        todays = sorted(kinds[:4]) if day > 1 else [0, 2, 5, 7]
        missions = []
        for k in todays:
            key, title, reqs = MISSION_KINDS[k]
            req = rng.choice(reqs)
            hard = k in (1, 4, 8) or rng.random() < 0.2
            missions.append({"rewardValue": rng.choice([3, 5]) if hard else rng.choice([100, 150, 200]),
                             "rewardType": "HARD" if hard else "SOFT", "require": req,
                             "title": title % req, "missionType": key})
        days.append({"day": day, "rewardValue": 10 if day % 2 else 500,
                     "rewardType": "HARD" if day % 2 else "SOFT", "missions": missions})
    used = {m["missionType"] for d in days for m in d["missions"]}
    # make sure the cycle uses every kind at least once
    missing = [k for k in MISSION_KINDS if k[0] not in used]
    for i, (key, title, reqs) in enumerate(missing):
        days[1 + i % 6]["missions"].append({"rewardValue": 150, "rewardType": "SOFT", "require": reqs[0],
                                            "title": title % reqs[0], "missionType": key})
    return {"listMissionByDay": days, "typeOfMissions": [k[0] for k in MISSION_KINDS]}


def daily_spin():
    table = [("HARD", 50, 2, "jackpot"), ("SOFT", 100, 20, "cash"), ("HARD", 3, 15, "gem"),
             ("SOFT", 250, 15, "cash"), ("HARD", 5, 10, "gem"), ("SOFT", 50, 20, "cash"),
             ("HARD", 10, 5, "gem"), ("SOFT", 500, 13, "cash")]
    assert sum(t[2] for t in table) == 100
    return {"dailySpinRewardData": [{"reward_type": a, "value": b, "ratio": c, "type": d} for a, b, c, d in table]}


def package_detail():
    soft = [(1, 1000, 0.99, ""), (2, 3000, 2.99, ""), (3, 6000, 4.99, "Popular"),
            (4, 14000, 9.99, ""), (5, 32000, 19.99, "Best Value"), (6, 90000, 49.99, "")]
    hard = [(1, 20, 0.99, ""), (2, 65, 2.99, ""), (3, 120, 4.99, "Popular"),
            (4, 260, 9.99, ""), (5, 560, 19.99, "Best Value"), (6, 1500, 49.99, "")]
    return {
        "starter_pack": {
            "item_reward": [
                {"item_id": 0, "item_topic": "CASUAL", "description": "Casual favourite"},
                {"item_id": 0, "item_topic": "PARTY", "description": "Party sparkle"},
                {"item_id": 0, "item_topic": "BEACH", "description": "Beach essential"},
            ],
            "soft_currency": 5000, "hard_currency": 50, "sale_price": 9.99, "discount_price": 2.99, "lasted": 48,
        },
        "soft_data": [{"id": i, "name": "CASH", "value": v, "price": p, "text": t} for i, v, p, t in soft],
        "free_data": [{"id": 1, "name": "CASH", "value": 100, "price": 0.0, "text": "Free"},
                      {"id": 2, "name": "GEM", "value": 2, "price": 0.0, "text": "Free"}],
        "hard_data": [{"id": i, "name": "GEM", "value": v, "price": p, "text": t} for i, v, p, t in hard],
        "premium_access": {
            "text_sub_button": "Start free trial",
            "package_default": "month",
            "info_type": "big",
            "week": {"productID": "lumetra.premium.version.weekly", "price": "$2.99"},
            "month": {"productID": "lumetra.premium.version.monthly", "price": "$7.99"},
            "year": {"productID": "lumetra.premium.version.yearly", "price": "$39.99"},
        },
    }


def write_builtin(root, server_root):
    pool, skins = C.build_catalogue()
    for items in pool.values():
        for it in items:
            it.shape = C.item_geometry(it)
    topics, tasks, catalogues = [], [], {}
    for topic in C.TOPICS:
        cat_doc, used = topic_catalogue(topic, pool, skins)
        catalogues[topic[0]] = cat_doc
        topics.append(topic_record(topic, used))
        tasks.extend(task_records(topic, used))
    event_catalogues = {}
    for topic in C.EVENT_TOPICS:
        cat_doc, used = topic_catalogue(topic, pool, skins, event=True)
        event_catalogues[topic[0]] = cat_doc
        topics.append(topic_record(topic, used, event=True))
        tasks.extend(task_records(topic, used, event=True))

    # starter pack items: a free-standing item of each named topic's file
    pd = package_detail()
    key_topic = {"CASUAL": 1, "PARTY": 26, "BEACH": 3}
    for reward in pd["starter_pack"]["item_reward"]:
        doc = catalogues[key_topic[reward["item_topic"]]]
        dresses = next(t for t in doc["types"] if t["type"] == 1)["items"]
        reward["item_id"] = max(dresses, key=lambda r: r["styles"][0]["score"])["id"]

    topic_doc = {"version": VERSION, "topics": topics}
    task_doc = {"version": VERSION, "tasks": tasks, "types": types_records(),
                "styles": [{"id": C.STYLE_ID[s], "name": s} for s in C.STYLES]}
    for base in (root, os.path.join(server_root, "export")):
        dump(os.path.join(base, "topics.json"), topic_doc)
        dump(os.path.join(base, "tasks.json"), task_doc)
    for tid, doc in catalogues.items():
        dump(os.path.join(root, "topic_%d.json" % tid), doc)
        dump(os.path.join(server_root, "export", "topic_%d.json" % tid), doc)
    for tid, doc in event_catalogues.items():
        dump(os.path.join(server_root, "export", "topic_%d.json" % tid), doc)

    dump(os.path.join(root, "models.json"), models())
    remote = os.path.join(root, "remote")
    dump(os.path.join(remote, "road_map_json.json"), roadmap())
    dump(os.path.join(remote, "daily_mission_json.json"), daily_missions())
    dump(os.path.join(remote, "daily_spin_values.json"), daily_spin())
    dump(os.path.join(remote, "reward_daily_vip.json"), {"rewardSoftCurrency": 500, "rewardHardCurrency": 10})
    dump(os.path.join(remote, "gift_box.json"), {"scoreGift": 3000, "rewardSoftCurrency": 300, "rewardHardCurrency": 5})
    dump(os.path.join(remote, "package_detail.json"), pd)
    dump(os.path.join(remote, "sale_off.json"), {
        "start_date": unix(2026, 12, 1), "end_date": unix(2027, 12, 31), "discount_ratio": 0.5,
        "minutes_off": 120, "video_number": 3, "url_title": pic("uploads/saleoff/title.png"),
        "url_frame": pic("uploads/saleoff/frame.png"), "url_rope": pic("uploads/saleoff/rope.png")})
    dump(os.path.join(remote, "daily_login.json"), {
        "start_date": unix(2026, 12, 1), "end_date": unix(2027, 12, 31),
        "rewards": [{"type": t, "value": v} for t, v in
                    [("SOFT", 100), ("SOFT", 200), ("HARD", 5), ("SOFT", 400), ("HARD", 10), ("SOFT", 800), ("HARD", 30)]]})
    dump(os.path.join(remote, "group_level_topic.json"),
         [{"id": i, "name": n, "level": lv} for i, n, lv in C.GROUP_LEVEL_TOPICS])
    dump(os.path.join(remote, "group_level_task.json"),
         [{"id": i, "from": a, "to": b, "winProbility": wp, "winWeight": ww, "randomFactor": rf,
           "reward": rw, "currency": cu} for i, a, b, wp, ww, rf, rw, cu in C.LEVEL_TASKS])
    dump(os.path.join(remote, "group_type_level_data.json"),
         [{"id": i, "name": n, "level": lv} for i, n, lv in C.GROUP_TYPE_LEVELS])
    dump(os.path.join(remote, "data_change_log.json"), {"changeLogs": [
        {"file": "topics.json", "version": VERSION}, {"file": "tasks.json", "version": VERSION}]})
    dump(os.path.join(remote, "more_game.json"), {
        "show_menu": 1, "level_show": 3, "level_load": 0, "list_game": [
            {"icon": pic("uploads/moregame/petal_salon_icon.png"), "banner": pic("uploads/moregame/petal_salon_banner.png"),
             "description": "Petal Salon: style hair and nails in your own salon.",
             "package_name_anddroid": "com.lumetra.petalsalon", "one_link_android": "https://example.com/petalsalon",
             "bundleID_ios": "", "one_link_ios": "", "in_local": 1},
            {"icon": pic("uploads/moregame/cake_atelier_icon.png"), "banner": pic("uploads/moregame/cake_atelier_banner.png"),
             "description": "Cake Atelier: bake and decorate dream cakes.",
             "package_name_anddroid": "com.lumetra.cakeatelier", "one_link_android": "https://example.com/cakeatelier",
             "bundleID_ios": "", "one_link_ios": "", "in_local": 1}]})
    dump(os.path.join(remote, "version_control.json"), {"lastestVersion": "", "minVersion": ""})
    dump(os.path.join(root, "names", "competitor_names.json"), {"names": names.competitor_names()})
    dump(os.path.join(root, "names", "leaderboard_names.json"), {"names": names.leaderboard_names()})

    write_server_config(server_root, event_catalogues)
    return pool, skins, catalogues, event_catalogues


EVENT_COLOURS = {101: "#4a148c", 102: "#b71c1c", 103: "#ec407a"}


def events_document():
    def rewards():
        return [{"from": 1, "to": 1, "reward_gem": 3000, "reward_ticket": 100},
                {"from": 2, "to": 2, "reward_gem": 2000, "reward_ticket": 60},
                {"from": 3, "to": 3, "reward_gem": 1500, "reward_ticket": 40},
                {"from": 4, "to": 10, "reward_gem": 1000, "reward_ticket": 20},
                {"from": 11, "to": 30, "reward_gem": 500, "reward_ticket": 10},
                {"from": 31, "to": 101, "reward_gem": 200, "reward_ticket": 0}]

    def event(eid, topic, desc, start, end, level, by_gem, by_ticket, fee):
        tid, key, title = topic[0], topic[1], topic[2]
        return {"event_id": eid, "name": title, "description": desc, "topic_id": tid,
                "min_score": 0, "max_score": 0,
                "banner": pic("uploads/event/%s_banner.png" % key), "icon": pic("uploads/event/%s_icon.png" % key),
                "thumb": pic("uploads/event/%s_thumb.png" % key), "bg_color": EVENT_COLOURS[tid],
                "level_unlock": level, "unlock_by_gem": by_gem, "unlock_by_ticket": by_ticket,
                "entry_fee_gem": fee, "countries": ["ALL"], "start_date": start, "end_date": end,
                "vip": 0, "rewards": rewards()}
    e = C.EVENT_TOPICS
    return {
        "current": [
            event(1, e[0], "Spooky styles only! Climb the leaderboard before the night ends.",
                  unix(2026, 12, 15), unix(2027, 3, 31), 0, 0, 0, 50),
            event(2, e[1], "Sparkle and shine for the holidays. Top stylists win gems!",
                  unix(2026, 12, 20), unix(2027, 2, 28), 5, 500, 0, 100),
        ],
        "next": [
            event(3, e[2], "Blossoms are coming. Get ready for the spring picnic!",
                  unix(2027, 3, 1), unix(2027, 4, 30), 10, 0, 20, 80),
        ],
    }


def write_server_config(server_root, event_catalogues):
    change_log = {"changeLogs": [{"file": "topics.json", "version": VERSION}, {"file": "tasks.json", "version": VERSION}] +
                  [{"file": "topic_%d.json" % tid, "version": VERSION} for tid in sorted(event_catalogues)]}
    config = {
        "time_between_ad": "90",
        "hire_time": "12",
        "level_win": "3",
        "country_filter": "ALL",
        "data_change_log": json.dumps(change_log, separators=(",", ":")),
        "event_mode_ver3": json.dumps(events_document(), separators=(",", ":")),
        # VIP topics, categories and items are for members only.
        "sub_solution": "1",
        # The flash sale runs on the reference server all through 2026 and 2027.
        "sale_off": json.dumps({
            "start_date": unix(2025, 12, 1), "end_date": unix(2027, 12, 31), "discount_ratio": 0.5,
            "minutes_off": 120, "video_number": 3, "url_title": pic("uploads/saleoff/title.png"),
            "url_frame": pic("uploads/saleoff/frame.png"), "url_rope": pic("uploads/saleoff/rope.png")},
            separators=(",", ":")),
    }
    dump(os.path.join(server_root, "config.json"), config)


def models():
    from render import DEFAULT_ITEMS  # positions of the model's default pictures
    defaults = [{"type_id": t, "image": pic("uploads/model/%s.png" % n), "pos_x": x, "pos_y": y}
                for t, n, x, y in DEFAULT_ITEMS]
    return [
        {"id": 1, "name": "Aria", "image": pic("uploads/model/model_1.png"), "thumb": pic("uploads/model/model_1_thumb.png"),
         "default_items": defaults, "sort_order": 1},
        {"id": 2, "name": "Lumi", "image": pic("uploads/model/model_2.png"), "thumb": pic("uploads/model/model_2_thumb.png"),
         "default_items": defaults, "sort_order": 2},
    ]
