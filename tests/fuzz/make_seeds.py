#!/usr/bin/env python3
"""Writes the seed corpora of tests/fuzz/ from the game's own content and the reference
server's answers: real documents, lists cut to a few entries so the seeds stay small.
Run again after a content format changes. Inputs a harness found that broke a reader are kept
beside the written seeds as found_* (this script leaves them)."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILTIN = ROOT / "content" / "builtin"
OUT = pathlib.Path(__file__).resolve().parent
CUT = "\n%%\n"


def shrink(value, keep=3):
    if isinstance(value, list):
        return [shrink(v, keep) for v in value[:keep]]
    if isinstance(value, dict):
        return {k: shrink(v, keep) for k, v in value.items()}
    return value


def doc(name, keep=3):
    return json.dumps(shrink(json.loads((BUILTIN / name).read_text()), keep), ensure_ascii=False)


def write(harness, name, data):
    folder = OUT / harness
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def board(rows, days=3):
    return [{"name": f"Player {i}", "avatar": f"avatar_{i % 7}", "scores": [100 * i + d for d in range(days)],
             "isPlayer": False} for i in range(rows)]


# records: the first byte picks the record, in the harness's order.
RECORDS = [
    ("topics", doc("topics.json")), ("tasks", doc("tasks.json")),
    ("items", doc("topic_1.json", 2)), ("models", json.dumps({"models": shrink(json.loads((BUILTIN / "models.json").read_text()))})),
    ("change_log", doc("remote/data_change_log.json")), ("version_control", doc("remote/version_control.json")),
    ("daily_mission", doc("remote/daily_mission_json.json")), ("daily_spin", doc("remote/daily_spin_values.json")),
    ("reward_daily_vip", doc("remote/reward_daily_vip.json")), ("gift_box", doc("remote/gift_box.json")),
    ("daily_login", doc("remote/daily_login.json")), ("sort_item", '{"level":3,"itemCount":4}'),
    ("event_mode", json.dumps({"current": [{"event_id": 1, "name": "Gala", "topic_id": 1, "start_date": 1799020800,
                                            "end_date": 1799625600, "entry_fee_gem": 50, "countries": ["ALL"],
                                            "rewards": [{"from": 1, "to": 3, "reward_gem": 3000, "reward_ticket": 100}]}],
                               "next": []})),
    ("group_level_task", json.dumps({"groupLevelTask": shrink(json.loads((BUILTIN / "remote/group_level_task.json").read_text()))})),
    ("group_level_topic", json.dumps({"groupLevelTopics": shrink(json.loads((BUILTIN / "remote/group_level_topic.json").read_text()))})),
    ("group_type_level", json.dumps({"groupLevelType": shrink(json.loads((BUILTIN / "remote/group_type_level_data.json").read_text()))})),
    ("more_game", doc("remote/more_game.json")), ("names", doc("names/leaderboard_names.json", 5)),
    ("package_detail", doc("remote/package_detail.json")), ("sale_off", doc("remote/sale_off.json")),
    ("road_map", doc("remote/road_map_json.json", 2)), ("time", '{"unixtime":1799020800,"utc_datetime":"2027-01-04T00:00:00Z"}'),
    ("answer", json.dumps({"success": "success", "data": {"leader_boards": board(4)}})),
    ("stored_board", json.dumps({"leader_boards": board(4)})),
    ("generated_board", json.dumps({"leaderboards": board(3)})),
]
for index, (name, text) in enumerate(RECORDS):
    write("records", f"{index:02d}_{name}.json", bytes([index]) + text.encode())

write("catalogues", "shipped", CUT.join([doc("topics.json"), doc("tasks.json"), doc("topic_1.json", 2)]))
write("catalogues", "empty_lists", CUT.join(['{"version":1,"topics":[]}', '{"version":1,"tasks":[]}', '{"version":1}']))

for path in sorted((ROOT / "content" / "screens").rglob("*.json")):
    if path.stat().st_size <= 16384:
        write("layout", f"{path.parent.name}_{path.name}", path.read_text())

write("settings", "server", json.dumps({"server_api_url": "http://127.0.0.1:8080/", "network": "off",
                                        "ads": {"fill": 0.5}, "store": {"public_key": ""}}))
write("settings", "builtin", (BUILTIN / "settings.json").read_text())

remote = {key: json.dumps(shrink(json.loads((BUILTIN / f"remote/{key}.json").read_text())))
          for key in ["daily_mission_json", "road_map_json", "daily_spin_values", "reward_daily_vip", "gift_box",
                      "more_game", "sale_off", "package_detail", "daily_login", "group_level_topic",
                      "group_level_task", "group_type_level_data", "data_change_log", "version_control"]}
remote.update({"time_between_ad": "120", "multiply_ads_soft_currency": "3.5", "ignore_time_server": 1,
               "avatar_level_unlock": "0,0,7,7,10", "country_filter": "VN", "sub_solution": "1",
               "event_mode_ver3": RECORDS[12][1]})
write("remote_values", "all_keys", json.dumps(remote))
write("remote_values", "numbers", json.dumps({"time_between_ad": "1e3", "hire_time": "-0.5", "level_win": "+-3"}))

write("time_answer", "good", RECORDS[21][1])
write("time_answer", "zero", '{"unixtime":0}')

answer = RECORDS[22][1]
write("leaderboard", "answer_and_stored", CUT.join([answer, RECORDS[23][1]]))
write("leaderboard", "unequal_days", CUT.join([json.dumps({"success": "success", "data": {"leader_boards": board(2, 3) + board(1, 2)}}), "{broken"]))

write("stored_json", "each_kind", CUT.join([
    "[1,2,3]", '["a","b"]',
    json.dumps({"key": "ROADMAP_CLAIM_3", "writes": [["SOFT_CURRENCY", 1200], ["ROADMAP_CLAIM_3", 1]]}),
    json.dumps({"order": "GPA.1", "writes": [{"key": "HARD_CURRENCY", "int": 50}, {"key": "ITEM_OWNED", "list": [1, 2]}]}),
    RECORDS[12][1]]))

purchase = json.dumps({"store": "SimStore", "productId": "glimmora.gems.small", "orderId": "GPA.1",
                       "packageName": "com.glimmora.game", "purchaseState": 0, "purchaseTime": 1799020800000})
write("receipts", "purchase", CUT.join([json.dumps({"Store": "SimStore", "Payload": purchase, "Signature": "AAAA"}), purchase]))

write("data_files", "each_file", CUT.join([
    json.dumps({"permission": "allowed", "channels": [{"id": "daily", "name": "Daily", "importance": 3, "description": "Rewards"}],
                "scheduled": [{"id": 1, "title": "Gift", "text": "Your gift box is ready", "fire_time": 1799020800, "channel": "daily"}]}),
    json.dumps({"time_between_ad": "120", "event_mode_ver3": RECORDS[12][1]}),
    json.dumps({"answered": True, "personalised_ads": False}),
    json.dumps([{"order_id": "GPA.1", "product_id": "glimmora.gems.small", "type": "consumable",
                 "purchase_time_ms": 1799020800000, "state": "completed", "payload": purchase}])]))

for name in ["ui/category/belt.png", "ui/category/blush.png"]:
    write("pictures", pathlib.Path(name).name, (BUILTIN / name).read_bytes())
