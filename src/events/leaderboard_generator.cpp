/*
 * Builds random leaderboards whose scores are running totals, and can log one as JSON or wrap one
 * as a server answer. Generate does the drawing from the names, avatars and random source held by
 * the object. Start and GeneratorJsonLeaderboard pass its result straight to the log and keep
 * nothing, while ToResponse is a separate static conversion that works on any board handed to it.
 */
#include "events/leaderboard_generator.h"

#include "platform/log.h"
#include "state/records/parse_json.h"

namespace glim {

namespace {

// Copied into the public `names` vector by the constructor, so changes made to that vector leave
// this table as it is. Neighbouring entries end up together on a board, because Generate takes a
// consecutive run.
const char* const kNames[] = {
    "Amelia",    "Sofia",     "Isabella",  "Olivia",     "Mia",         "Charlotte", "Ava",
    "Emma",      "Harper",    "Luna",      "Aaliyah",    "Zara",        "Layla",     "Noor",
    "Yasmin",    "Leila",     "Amira",     "Samira",     "Fatima",      "Hana",      "Yuki",
    "Sakura",    "Hina",      "Aiko",      "Mei",        "Rin",         "Haruka",    "Naomi",
    "Emi",       "Kaori",     "Ji-woo",    "Seo-yeon",   "Min-ji",      "Ha-eun",    "Soo-ah",
    "Da-eun",    "Yuna",      "Chae-won",  "Eun-bi",     "Hye-jin",     "Priya",     "Ananya",
    "Diya",      "Aarohi",    "Kavya",     "Ishani",     "Meera",       "Riya",      "Saanvi",
    "Tara",      "Chiara",    "Giulia",    "Francesca",  "Alessia",     "Martina",   "Beatrice",
    "Aurora",    "Ginevra",   "Elena",     "Bianca",     "Camille",     "Chloe",     "Manon",
    "Lea",       "Juliette",  "Margaux",   "Ines",       "Elise",       "Oceane",    "Clemence",
    "Lucia",     "Valentina", "Camila",    "Ximena",     "Renata",      "Paula",     "Daniela",
    "Mariana",   "Catalina",  "Jimena",    "Ingrid",     "Freya",       "Astrid",    "Sigrid",
    "Elin",      "Maja",      "Linnea",    "Saga",       "Tuva",        "Liv",       "Anastasia",
    "Daria",     "Polina",    "Alina",     "Ksenia",     "Milana",      "Vera",      "Zlata",
    "Oksana",    "Irina",     "Chioma",    "Amara",      "Zuri",        "Ayana",     "Nia",
    "Imani",     "Adaeze",    "Folake",    "Thandi",     "Kemi",        "Mai",       "Linh",
    "Thao",      "Ngoc",      "Trang",     "Huong",      "Lan",         "Vy",        "Anh",
    "Quynh",     "Isla",      "Ruby",      "Poppy",      "Evie",        "Freya_B",   "Maisie",
    "Darcy",     "Phoebe",    "Imogen",    "Rosie",      "Gabriela",    "Larissa",   "Beatriz",
    "Leticia",   "Bruna",     "Fernanda",  "Thais",      "Rafaela",     "Yasmin_S",  "Luiza",
    "Elif",      "Zeynep",    "Defne",     "Ecem",       "Ayse",        "Melis",     "Selin",
    "Ebru",      "Derya",     "Nehir",     "Hannah",     "Lena",        "Marie",     "Emilia",
    "Clara",     "Greta",     "Paulina",   "Frieda",     "Johanna",     "Ida",       "Nadia",
    "Sana",      "Mariam",    "Dunya",     "Rania",      "Hiba",        "Salma",     "Lina",
    "Jana",      "Reem",      "Kiara",     "Aria",       "Skye",        "Willow",    "Hazel",
    "Violet",    "Ivy",       "Jade",      "Stella",     "Nova",        "Malia",     "Leilani",
    "Kailani",   "Moana",     "Alana",     "Keala",      "Mahina",      "Nalani",    "Kalea",
    "Iolana",    "Esme",      "Mila",      "Alba",       "Noa",         "Vega",      "Carla",
    "Nerea",     "Aitana",    "Lola",      "Ainhoa",     "Ellie_Rose",  "StarryNia", "LunaBelle",
    "Miss_Coco", "GlamAva",   "VelvetMei", "RoseQuartz", "Daisy_Dream", "PearlHana", "Bella_J",
    "Gigi",      "Nina_M",    "Sienna",
};

const char* const kAvatars[] = {"blank-picture-holder",
                                "Layer-1",
                                "Layer-3",
                                "Layer-4",
                                "Layer-5",
                                "Layer-6",
                                "Layer-8",
                                "Layer-9",
                                "Layer-10"};

}  // namespace

LeaderboardGenerator* LeaderboardGenerator::instance = nullptr;

// A later generator works normally but does not replace the one already in `instance`.
LeaderboardGenerator::LeaderboardGenerator(eng::Random& random)
    : names(std::begin(kNames), std::end(kNames)),
      avatars(std::begin(kAvatars), std::end(kAvatars)),
      random_(random) {
    if (instance == nullptr) instance = this;
}

LeaderboardGenerator::~LeaderboardGenerator() {
    // Clears the slot only if this object holds it, so destroying a second generator leaves the
    // first reachable. Another living generator is not promoted into the empty slot.
    if (instance == this) instance = nullptr;
}

void LeaderboardGenerator::Start() {
    if (isGen) GeneratorJsonLeaderboard(_numday, _maxScoreInDay);
}

// Returns an empty board when there are no names or avatars, which also keeps the modulo below
// from dividing by zero. A numDay of zero or less still gives 100 players, but with empty score
// lists.
GenLeaderboardModel LeaderboardGenerator::Generate(int numDay, int maxScoreInDay) {
    GenLeaderboardModel board;
    if (names.empty() || avatars.empty()) {
        plat::Log().warn("LeaderboardGenerator: no names or avatars to draw from");
        return board;
    }
    const int nameCount = static_cast<int>(names.size());
    // The start index never lands on the last name.
    const int start = random_.Range(0, nameCount - 1);
    board.leaderboards.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        GenUserModel user;
        // Walks on from the start and wraps at the end: with 213 names and start 200, player 13
        // gets index 0. No position repeats within a board as long as there are at least kPlayers
        // names; a shorter list would reuse some.
        user.name = names[static_cast<size_t>((start + i) % nameCount)];
        int total = 0;
        for (int d = 0; d < numDay; ++d) {
            // The upper bound is exclusive, so the defaults give a daily gain of 240 to 499. Gains
            // of 300 and then 250 are stored as 300 and 550, so a player's scores never fall from
            // one day to the next while the gains are not negative. Seven default days end between
            // 1680 and 3493.
            total += random_.Range(_minScoreInDay, maxScoreInDay);
            user.scores.push_back(total);
        }
        // Drawn separately for each player, so avatars repeat, unlike the names. The size is the
        // exclusive bound, which keeps the last avatar within reach.
        user.avatar =
            avatars[static_cast<size_t>(random_.Range(0, static_cast<int>(avatars.size())))];
        board.leaderboards.push_back(std::move(user));
    }
    return board;
}

void LeaderboardGenerator::GeneratorJsonLeaderboard(int numDay, int maxScoreInDay) {
    // Each call draws a fresh board and so advances the shared random source, changing what later
    // draws from it return.
    plat::Log().info("XXX JSON LEADERBOARD: {}", ToJsonText(Generate(numDay, maxScoreInDay)));
}

// Copies the users in board order, without sorting them by score. The false marks each row as not
// the player's, so the player's own row has to come from elsewhere, such as PlayerRow.
ResponseAPI LeaderboardGenerator::ToResponse(const GenLeaderboardModel& board) {
    ResponseAPI response;
    response.success = "success";
    response.code = 200;
    response.data.leader_boards.reserve(board.leaderboards.size());
    for (const auto& user : board.leaderboards)
        response.data.leader_boards.push_back(
            EventUserModel{user.name, user.avatar, user.scores, false});
    return response;
}

}  // namespace glim
