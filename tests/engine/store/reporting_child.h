#pragma once
// A forked child that reports its progress through a pipe, so that a test
// kills it after a point the child has reached rather than after a delay
// that depends on the scheduler. The kill itself still lands wherever the
// child has got to by then (usually inside its next write).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace engine::testing {

class ReportingChild {
 public:
  /// Forks; the child runs `body` with a report function and exits with 0.
  explicit ReportingChild(const std::function<void(const std::function<void()>& report)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int out = fds[1];
      body([out] {
        const char mark = 1;
        while (::write(out, &mark, 1) < 0 && errno == EINTR) {
        }
      });
      ::_exit(0);
    }
    ::close(fds[1]);
    reports_ = fds[0];
  }
  ~ReportingChild() {
    kill();
    if (reports_ >= 0) ::close(reports_);
  }
  ReportingChild(const ReportingChild&) = delete;
  ReportingChild& operator=(const ReportingChild&) = delete;

  bool started() const { return pid_ > 0; }

  /// Waits until the child has reported `count` times in all; false when it
  /// ended (or never started) first.
  bool waitForReports(int count) {
    char buffer[256];
    while (seen_ < count) {
      const ssize_t want = std::min<ssize_t>(ssize_t(sizeof buffer), count - seen_);
      const ssize_t n = ::read(reports_, buffer, size_t(want));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      seen_ += int(n);
    }
    return true;
  }

  /// SIGKILL and reap; true when the child died by that signal.
  bool kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
  int seen_ = 0;
};

}  // namespace engine::testing
