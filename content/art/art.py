"""Item, model and marker pictures at the names the records use."""

import os

import render as R


def _used_ids(catalogues):
    ids = set()
    for doc in catalogues.values():
        for t in doc["types"]:
            for it in t["items"]:
                ids.add(it["id"])
    return ids


def write_item_art(builtin, server, pool, skins, catalogues, event_catalogues):
    local_ids = _used_ids(catalogues)
    event_ids = _used_ids(event_catalogues)
    rb = R.Renderer(builtin)
    rs = R.Renderer(server)
    base = "uploads/item/"
    for items in pool.values():
        for item in items:
            if item.event:
                if item.id in event_ids:
                    R.item_pictures(rs, item, base)
            elif item.id in local_ids:
                R.item_pictures(rb, item, base)
    for item in skins:
        R.item_pictures(rb, item, base)
    R.model_pictures(rb, "uploads/model/")
    R.markers(rb, base)
    R.markers(rs, base)
    rb.run()
    rs.run()
