#pragma once
// Consistency checks over a content directory: every file reads as its record, every id it
// references exists, every picture it names is there, and prices, units and flags hold.
#include <filesystem>
#include <string>
#include <vector>

namespace glim {

struct ContentProblem {
    std::string file;  // relative to the checked directory
    std::string path;  // JSON path inside the file ("types[3].items[0].price"), or empty
    std::string message;

    bool operator==(const ContentProblem&) const = default;
};

class ContentChecker {
  public:
    // A directory named "export" is a server layout: its pictures live beside it in
    // "../uploads" and its remote values in "../config.json". Any other directory is
    // built-in content with "models.json" and "remote/<key>.json".
    explicit ContentChecker(std::filesystem::path dir);

    std::vector<ContentProblem> Check();

    // "file: path: message" (the path part only when there is one).
    static std::string Format(const ContentProblem& problem);

  private:
    struct Impl;
    std::filesystem::path dir_;
};

}  // namespace glim
