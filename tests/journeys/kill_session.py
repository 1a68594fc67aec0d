#!/usr/bin/env python3
"""Kill test: a player's session on the home screen (gems bought in the shop, the login calendar's
day claimed, the roadmap's first level claimed) SIGKILLed at random moments, many times over one
data directory, with the device clock thrown a year forward or back between runs. After every
kill the saved data must be sound (SQLite integrity check) and hold every paid-for and claimed
reward exactly once; a last run that is left to finish must settle every purchase in flight.

Usage: kill_session.py GLIMMORA GLIMMORA_SERVER WORKDIR RUNS [SEED]
"""
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

game, server, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 20261224)

# 1 December 2026, 11:00 UTC: the built-in login campaign runs; the server's clock stays there.
SERVER_TIME = 1796122800
YEAR = 365 * 86400
START_SOFT, START_HARD = 1000, 10
GEMS_PACK, GEMS_PRODUCT = 120, "lumetra.hard.package.3"  # the shop's third gem pack
ROADMAP_LEVEL_1 = 50  # cash
LOGIN_DAY_1 = 100  # cash
data = os.path.join(work, "data")


def fail(message):
    print("kill test: " + message)
    for name in ("game.log", "server.log"):
        path = os.path.join(work, name)
        if os.path.exists(path):
            print("--- " + name)
            with open(path, errors="replace") as f:
                print("".join(f.readlines()[-40:]))
    sys.exit(1)


def start_server():
    log = open(os.path.join(work, "server.log"), "w")
    proc = subprocess.Popen([server, "--content", "server/content", "--port", "0", "--time",
                             str(SERVER_TIME), "--collect-file",
                             os.path.join(work, "collected.jsonl")], stdout=log, stderr=log)
    for _ in range(200):
        with open(os.path.join(work, "server.log")) as f:
            m = re.search(r"glimmora-server on http://127\.0\.0\.1:(\d+)/", f.read())
        if m:
            return proc, int(m.group(1))
        time.sleep(0.05)
    fail("the server did not start")


def prefs():
    path = os.path.join(data, "prefs.db")
    if not os.path.exists(path):
        return {}
    with sqlite3.connect(path) as db:
        return {k: v for k, v in db.execute("select key, value from prefs")}


def integrity():
    for root, _, files in os.walk(data):
        for name in files:
            if not name.endswith(".db"):
                continue
            with sqlite3.connect(os.path.join(root, name)) as db:
                answer = db.execute("pragma integrity_check").fetchall()
            if answer != [("ok",)]:
                fail("%s is damaged: %r" % (name, answer))


def orders():
    path = os.path.join(data, "simstore", "orders.json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return json.load(f)


def number(p, key):
    return int(p.get(key, 0) or 0)


stats = {"in flight": 0}


def check(final):
    """Every reward the saved data acknowledges is paid exactly once."""
    integrity()
    p = prefs()
    if not p:
        return
    gems = [o for o in orders() if o["product_id"] == GEMS_PRODUCT]
    consumed = sum(1 for o in gems if o["state"] == "consumed")
    in_flight = sum(1 for o in gems if o["state"] != "consumed")
    hard = number(p, "HARD_CURRENCY_VALUE")
    low, high = START_HARD + GEMS_PACK * consumed, START_HARD + GEMS_PACK * (consumed + in_flight)
    if final:
        high = low
        if in_flight:
            fail("%d paid gem orders were never settled: %r" % (in_flight, gems))
    if in_flight:
        stats["in flight"] += 1
    if not low <= hard <= high:
        fail("gems %d, but %d consumed and %d open orders of %d gems say %d..%d" %
             (hard, consumed, in_flight, GEMS_PACK, low, high))
    claimed_days = number(p, "num_day_get_gift")
    if claimed_days > 1:
        fail("the calendar paid %d days on one server day" % claimed_days)
    soft = number(p, "SOFT_CURRENCY_VALUE")
    expected = (START_SOFT + ROADMAP_LEVEL_1 * number(p, "CLAIM_ROADMAP_FREE_LEVEL_1") +
                LOGIN_DAY_1 * claimed_days)
    if soft != expected:
        fail("cash %d, but the claims recorded (roadmap level 1: %d, calendar days: %d) say %d" %
             (soft, number(p, "CLAIM_ROADMAP_FREE_LEVEL_1"), claimed_days, expected))


def session_script():
    """What the player does next, from what the saved data says is left to do."""
    p = prefs()
    lines = ["wait-active startBtn 20", "wait 2"]
    if number(p, "num_day_get_gift") == 0:
        lines += ["wait-active popupDailyLogin 20", "tap day1/btnElement", "wait 0.5",
                  "tap btnClaim", "wait 1", "tap closePopupBtn", "wait 0.8"]
    if number(p, "CLAIM_ROADMAP_FREE_LEVEL_1") == 0:
        lines += ["tap roadmapButton", "wait 1", "drag roadMapView 0 -400", "wait 1",
                  "tap item149/partFree/btnClaim", "wait 2.5", "tap btnClose", "wait 0.8"]
    lines += ["tap shopButton", "wait 0.5"]
    for _ in range(2):
        lines += ["tap hardList/Content/item2/buyBtn", "tap storeBuy", "wait 1",
                  "tap btnCloseCongratulation", "wait 0.5"]
    lines += ["tap btnCloseShop", "wait 1", "quit"]
    return "\n".join(lines) + "\n"


def run(seconds, clock, kill):
    script = os.path.join(work, "session.script")
    with open(script, "w") as f:
        f.write(session_script())
    with open(os.path.join(work, "game.log"), "w") as log:
        proc = subprocess.Popen([game, "--headless", "--script", script, "--seed",
                                 str(rng.randrange(1 << 30)), "--start-time", str(clock),
                                 "--data-dir", data, "--settings",
                                 os.path.join(work, "settings.json")], stdout=log, stderr=log)
        if kill:
            try:
                proc.wait(timeout=seconds)
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
        return proc.wait(timeout=120)


shutil.rmtree(work, ignore_errors=True)
os.makedirs(data)
server_proc, port = start_server()
try:
    url = "http://127.0.0.1:%d" % port
    with open(os.path.join(work, "settings.json"), "w") as f:
        json.dump({"server_api_url": url + "/", "server_resource_url": url + "/",
                   "time_api_url": url + "/api/ip", "config_url": url + "/config",
                   "collector_url": url + "/collect", "network": "on",
                   "ads": {"sim": {"interstitial_fill": False}}}, f)
    # The player is past her first matches: two trophies, the first home visit behind her.
    setup = os.path.join(work, "setup.script")
    with open(setup, "w") as f:
        f.write("set-pref IS_TUT_DONE 1\nset-pref FIRST_TIME_PLAYGAME 1\nset-pref WIN_COUNTED 2\n"
                "set-pref START_MISSION_TIME %d\nset-pref ROAD_MAP_TUT 1\nquit\n" % SERVER_TIME)
    if subprocess.call([game, "--headless", "--script", setup, "--start-time", str(SERVER_TIME),
                        "--data-dir", data, "--settings", os.path.join(work, "settings.json")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) != 0:
        fail("the set-up run failed")
    # How long an unkilled session takes, to spread the kills over it.
    began = time.monotonic()
    run(0, SERVER_TIME, kill=False)
    span = max(time.monotonic() - began, 1.0)
    check(final=False)
    for i in range(runs):
        clock = SERVER_TIME + rng.choice((-YEAR, 0, YEAR))
        run(rng.uniform(0.0, span), clock, kill=True)
        check(final=False)
    # Left to finish: whatever was in flight is settled, nothing twice.
    run(0, SERVER_TIME, kill=False)
    run(0, SERVER_TIME, kill=False)
    check(final=True)
    p = prefs()
    print("kill test: %d kills over %.1f s sessions (%d with a purchase in flight); %d gem orders "
          "settled, %d gems, %d cash" %
          (runs, span, stats["in flight"], sum(1 for o in orders() if o["state"] == "consumed"),
           number(p, "HARD_CURRENCY_VALUE"), number(p, "SOFT_CURRENCY_VALUE")))
finally:
    server_proc.kill()
    server_proc.wait()
