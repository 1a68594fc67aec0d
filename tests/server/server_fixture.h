/*
 * Writes a small content tree to the temporary directory, starts a real server over it and hands
 * out clients for it. A test creates a ServerContent, passes it through Options to a
 * RunningServer, and checks Bound() before using Client() or Port(). The options keep paths into
 * the content directory, so the ServerContent has to outlive the server.
 */
#pragma once
// A content directory and a server on an ephemeral loopback port, shared by the server tests.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game_server.h"

namespace glim::server {

namespace fs = std::filesystem;

inline void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file when Write returns.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, with no error raised.
inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content directory with a secret beside it and symlinks that point at the secret.
class ServerContent {
  public:
    ServerContent() {
        // The process id separates test programs running side by side, the counter separates
        // objects within one program.
        root_ = fs::temp_directory_path() / ("glimmora-server-test-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        Write(root_ / "secret.txt", "secret");
        Write(Dir() / "export/topics.json", R"({"version": 4, "topics": []})");
        Write(Dir() / "export/sub/tasks.json", R"({"version": 2})");
        // The length is given because the bytes include a zero, where a plain C string would end
        // after 8 of the 10.
        Write(Dir() / "uploads/item/dress.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10));
        Write(Dir() / "config.json", R"({"gift_box": "{\"scoreGift\": 300}"})");
        fs::create_symlink(root_ / "secret.txt", Dir() / "export/leak.json");
        fs::create_directory_symlink(root_, Dir() / "uploads/outside");
    }
    // Symlinks are removed as links and not followed, so the one pointing back at the root causes
    // no loop.
    ~ServerContent() { fs::remove_all(root_); }
    fs::path Dir() const { return root_ / "content"; }
    fs::path Root() const { return root_; }

  private:
    static inline int counter_ = 0;
    fs::path root_;
};

// The server on an ephemeral loopback port, listening on its own thread until the test ends.
class RunningServer {
  public:
    explicit RunningServer(ServerOptions options) : server_(Prepare(std::move(options))) {
        // Binding happens before the thread starts, so Bound() and Port() are settled once the
        // constructor returns.
        bound_ = server_.Bind();
        if (bound_) thread_ = std::thread([this] { server_.Listen(); });
    }
    ~RunningServer() {
        // Stop comes before join, since Listen() would not return otherwise. It also works if the
        // thread has not reached Listen() yet. After a failed bind there is no thread to join.
        server_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Bound() const { return bound_; }
    int Port() const { return server_.Port(); }

    httplib::Client Client(int readTimeoutMs = 3000) const {
        httplib::Client client("127.0.0.1", server_.Port());
        // Paths go out exactly as the test spells them; encoding would alter the percent
        // sequences.
        client.set_url_encode(false);
        client.set_connection_timeout(2, 0);
        // The timeout is split into seconds and microseconds: 1500 ms becomes 1 and 500000.
        client.set_read_timeout(readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000);
        return client;
    }

  private:
    static ServerOptions Prepare(ServerOptions options) {
        options.port = 0;
        return options;
    }
    GameServer server_;
    bool bound_ = false;
    std::thread thread_;
};

inline ServerOptions Options(const ServerContent& content) {
    ServerOptions options;
    options.content = content.Dir();
    options.time = 1700000000;
    // The file lies beside the content directory, so collecting does not change what is served.
    options.collectFile = content.Root() / "collected.jsonl";
    options.maxBodyBytes = 256 * 1024;
    return options;
}

}  // namespace glim::server
