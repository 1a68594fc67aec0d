/*
 * Plain value structs for a list of promoted games and the numbers sent with it. Each struct is
 * followed by a macro that declares its JSON reader and writer.
 */
#pragma once
// Cross-promotion records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// A promoted game.
struct Moregame {
    std::string icon;
    std::string banner;
    std::string description;
    std::string package_name_anddroid;
    std::string one_link_android;
    std::string bundleID_ios;
    std::string one_link_ios;
    int in_local = 0;
    // Compares member by member, so a newly added field takes part without further work.
    bool operator==(const Moregame&) const = default;
};
// Stays in the struct's own namespace, where argument-dependent lookup finds the pair.
GLIM_DECLARE_JSON_RECORD(Moregame)

// Remote "more_game": cross-promotion.
struct MoregameData {
    int show_menu = 0;
    int level_show = 0;
    int level_load = 0;
    std::vector<Moregame> list_game;
    bool operator==(const MoregameData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(MoregameData)

}  // namespace glim
