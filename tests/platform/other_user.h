#pragma once
// Runs a check in a child process that is refused what file modes refuse: when the tests run
// as root (who reads and writes everything) the child becomes the user "nobody". What the
// check returns comes back as text.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace plat::testing {

inline constexpr uid_t kNobody = 65534;

inline std::string AsOtherUser(const std::function<std::string()>& check) {
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(out[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = "cannot become nobody";
        else
            result = check();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, n);
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return result;
}

}  // namespace plat::testing
