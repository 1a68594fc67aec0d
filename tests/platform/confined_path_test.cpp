/*
 * Tries the file functions that confine a relative path to a root directory, using real links,
 * FIFOs and file modes. The fixture plants links that lead out of a data directory; its test
 * attempts each kind of write, checks that nothing outside changed, then removes a link and sees
 * writes succeed. The second test lists a folder under another user and compares the file names
 * and log messages as one string.
 */
#include "platform/confined_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "other_user.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::Slurp;
using plat::testing::TempDir;

mode_t Mode(const fs::path& p) {
    // Zeroed first, so a failed stat gives mode 0 and not a random value. The mask drops the file
    // type and keeps the permission bits, so the result compares with numbers like 0755.
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// A data directory with links planted in it: to a foreign folder and to a foreign file.
class PlantedLinks : public ::testing::Test {
  protected:
    PlantedLinks() {
        fs::create_directories(data / "keys");
        // The mode is set by hand after creating the folder, because the umask would otherwise
        // have a say in it and the test compares it with 0755.
        fs::create_directories(foreign);
        ::chmod(foreign.c_str(), 0755);
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(target) << "foreign";
        fs::create_directory_symlink(foreign, data / "simstore");
        fs::create_directory_symlink(foreign, data / "analytics");
        fs::create_symlink(target, data / "keys/public_key");
        ::mkfifo((data / "keys/fifo.jsonl").c_str(), 0600);
    }
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    TempDir dir;
    fs::path data = dir / "data";
    fs::path foreign = dir / "foreign";
    fs::path target = dir / "foreign.txt";
};

// Nothing written under the data directory follows a link: each write is refused, the
// foreign folder and file stay as they were.
TEST_F(PlantedLinks, WritesAreRefusedAndNothingForeignChanges) {
    const std::string text = "game data";
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    struct Case {
        const char* what;
        // Held as a callable, so each attempt runs inside the loop and any file it needs is made
        // just before it.
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"atomic write into a linked folder",
         [&] { return plat::WriteConfined(data, "simstore/signing_key", bytes); }},
        {"atomic write over a linked file",
         [&] { return plat::WriteConfined(data, "keys/public_key", bytes); }},
        {"append into a linked folder",
         [&] { return plat::AppendConfined(data, "analytics/events.jsonl", text); }},
        {"append to a linked file",
         [&] { return plat::AppendConfined(data, "keys/public_key", text); }},
        {"append to a FIFO (answers at once)",
         [&] { return plat::AppendConfined(data, "keys/fifo.jsonl", text); }},
        {"a folder made owner-only through a link",
         [&] { return plat::MakeConfinedDir(data, "simstore", true); }},
        {"a folder made below a link",
         [&] { return plat::MakeConfinedDir(data, "analytics/outbox"); }},
        {"a rename into a linked folder",
         [&] {
             // The source file is created first, so a refusal can only come from the linked target
             // and not from a missing source.
             std::ofstream(data / "pending.jsonl") << "x";
             return plat::RenameConfined(data, "pending.jsonl", "analytics/outbox/1.jsonl");
         }},
    };
    // The logger is shared by the whole process, so its level is remembered here and put back
    // after each attempt.
    const auto level = plat::Log().level();
    for (const Case& c : cases) {
        plat::Log().set_level(spdlog::level::err);  // WriteConfined says why itself
        EXPECT_FALSE(c.write()) << c.what;
        plat::Log().set_level(level);
    }
    EXPECT_TRUE(fs::is_empty(foreign));
    // The request for an owner-only folder went through a link to this one; had it been followed,
    // the mode would now be 0700.
    EXPECT_EQ(Mode(foreign), 0755u);
    EXPECT_EQ(Slurp(target), "foreign");
    // The target exists and has a size, but a link gets no answer.
    EXPECT_FALSE(plat::ConfinedFileSize(data, "keys/public_key").has_value());
    // Removing a linked file removes the link, never what it points at.
    EXPECT_TRUE(plat::RemoveConfined(data, "keys/public_key"));
    // symlink_status looks at the link itself, so a link that remained would be noticed whatever
    // its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "keys/public_key")));
    EXPECT_EQ(Slurp(target), "foreign");
    // With the links gone the same writes land inside.
    fs::remove(data / "simstore");
    EXPECT_TRUE(plat::MakeConfinedDir(data, "simstore", true));
    // The third argument of MakeConfinedDir asks for owner-only access, hence 0700.
    EXPECT_EQ(Mode(data / "simstore"), 0700u);
    EXPECT_TRUE(plat::WriteConfined(data, "simstore/signing_key", bytes));
    EXPECT_TRUE(plat::AppendConfined(data, "keys/log.jsonl", "a\n"));
    EXPECT_TRUE(plat::AppendConfined(data, "keys/log.jsonl", "b\n"));
    EXPECT_EQ(Slurp(data / "keys/log.jsonl"), "a\nb\n");
    EXPECT_EQ(plat::ConfinedFileSize(data, "keys/log.jsonl"), 4u);
}

// A folder walk takes links only while they stay inside and goes on past folders it cannot
// read (checked as a user the file modes apply to).
TEST(ListConfinedFiles, SkipsWhatItCannotReadAndLinksOut) {
    TempDir dir;
    const fs::path root = dir / "sounds";
    fs::create_directories(root / "music");
    fs::create_directories(root / "locked");
    std::ofstream(root / "tap.wav") << "w";
    std::ofstream(root / "music/bgm.ogg") << "o";
    std::ofstream(root / "locked/hidden.wav") << "h";
    std::ofstream(dir / "outside.wav") << "x";
    // Of the three links, only this one stays inside the root; the other two lead to a file beside
    // it and to a device.
    fs::create_symlink(root / "tap.wav", root / "again.wav");
    fs::create_symlink(dir / "outside.wav", root / "leak.wav");
    fs::create_symlink("/dev/zero", root / "zero.wav");
    ::mkfifo((root / "fifo.wav").c_str(), 0644);
    // The other user needs to pass through these folders; otherwise the walk would fail at the top
    // and never reach the one that is locked.
    for (const fs::path& p : {dir.path(), root, root / "music"}) ::chmod(p.c_str(), 0755);
    ::chmod((root / "locked").c_str(), 0);
    // The result comes back as a single string, so the names and the kinds of log messages are
    // both packed into it, parted by a bar.
    const std::string seen = plat::testing::AsOtherUser([&] {
        plat::LogCapture log;
        std::string out;
        for (const std::string& name : plat::ListConfinedFiles(root, {}, true)) out += name + " ";
        out += "| ";
        for (const std::string& line : log.Lines())
            out += line.find("cannot read the folder") != std::string::npos ? "unreadable "
                   : line.find("leads outside") != std::string::npos        ? "outside "
                                                                            : "other ";
        return out;
    });
    ::chmod((root / "locked").c_str(), 0755);
    // The inner link is listed under its own name. The two outer links give the two "outside"
    // words and the locked folder gives "unreadable". The FIFO is left out without a message, as
    // "other" would show up here.
    EXPECT_EQ(seen, "again.wav music/bgm.ogg tap.wav | outside outside unreadable ");
}

}  // namespace
