// glimmora-server --content DIR --port N — the reference game server for tests and local play.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "game_server.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    CLI::App app{"Glimmora reference game server"};
    glim::server::ServerOptions options;
    std::vector<std::string> faults;
    int64_t time = 0;
    app.add_option("--content", options.content,
                   "content directory (export/, uploads/, config.json)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "port (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    auto* timeOption = app.add_option("--time", time, "answer /api/ip with this Unix time");
    // Analytics batches are kept unless asked otherwise: a collector that drops them would
    // look like a working upload.
    options.collectFile = "collected.jsonl";
    app.add_option("--collect-file", options.collectFile,
                   "file the analytics lines are appended to")
        ->capture_default_str();
    app.add_option("--max-body", options.maxBodyBytes, "largest request body in bytes");
    app.add_option("--fault", faults, "ROUTE=delay:MS|status:CODE|garbage|drop (repeatable)");
    CLI11_PARSE(app, argc, argv);
    if (*timeOption) options.time = time;
    for (const auto& text : faults) {
        auto fault = glim::server::ParseFault(text);
        if (!fault) {
            std::cerr << "bad --fault " << text << '\n';
            return 2;
        }
        options.faults.push_back(*fault);
    }

    // Signals are taken by one waiting thread, which stops the server.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    glim::server::GameServer server(options);
    if (!server.Bind()) {
        plat::Log().error("Cannot listen on {}:{}", options.host, options.port);
        return 1;
    }
    plat::Log().info("glimmora-server on http://{}:{}/ serving {}", options.host, server.Port(),
                     options.content.string());
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.Stop();
    });
    server.Listen();
    // Wake the waiter if the server ended on its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
