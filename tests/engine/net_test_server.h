#pragma once
// Test fixtures for the network and archive tests: a loopback HTTPS server (tools/testserver)
// with a CA made for the run, a scratch folder, and a pump for the engine's UI queue.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

extern char** environ;

namespace nettest {

namespace fs = std::filesystem;

inline std::string toolsDir() { return std::string(QUORVEL_SOURCE_DIR) + "/tools/testserver"; }

// A fresh folder under the system's temp folder, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    std::string tmpl = (fs::temp_directory_path() / ("quorvel-" + tag + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// Makes a CA and a server certificate in dir with the openssl command line.
inline void makeCa(const std::string& dir, const std::string& name) {
  std::string cmd = "'" + toolsDir() + "/make_ca.sh' --force '" + dir + "' '" + name + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make_ca.sh failed");
}

// The test server as a child process on a free loopback port, with the fault paths on.
class TestServer {
 public:
  TestServer(const std::string& root, const std::string& certDir) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::string py = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    std::vector<std::string> args = {py, toolsDir() + "/server.py", "--root", root,
                                     "--cert", certDir + "/server.pem", "--key", certDir + "/server.key",
                                     "--port", "0", "--faults", "--exit-with-parent", "--lifetime", "900"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    int rc = ::posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      throw std::runtime_error("cannot start the test server");
    }
    // First line: "listening on https://127.0.0.1:PORT/".
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char c[256];
      ssize_t n = ::read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<size_t>(n));
    }
    ::close(out[0]);
    auto pos = line.find("https://");
    if (pos == std::string::npos) {
      stop();
      throw std::runtime_error("the test server did not start: " + line);
    }
    base_ = line.substr(pos, line.find('\n') - pos);
    port_ = std::stoi(base_.substr(base_.rfind(':') + 1));
  }
  ~TestServer() { stop(); }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // "https://127.0.0.1:PORT/"
  const std::string& base() const { return base_; }
  int port() const { return port_; }

 private:
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int st;
      ::waitpid(pid_, &st, 0);
      pid_ = -1;
    }
  }
  pid_t pid_ = -1;
  std::string base_;
  int port_ = 0;
};

// A loopback port with nothing listening on it.
inline int closedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

// Runs the engine's UI queue until pred holds; false if it never did (a guard against hangs,
// not a time budget).
inline bool pumpUntil(const std::function<bool()>& pred, double seconds = 20) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    eng::engine().drainPosts();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Drains for a while so late posts would show.
inline void pumpFor(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    eng::engine().drainPosts();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  eng::engine().drainPosts();
}

inline eng::Engine::Options logicOnly() {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  return o;
}

// Shared by every test of a binary: two CAs (one the clients trust, one they do not), a
// server with a certificate from each, and the folder they serve.
struct Servers {
  ScratchDir dir{"net"};
  std::unique_ptr<TestServer> trusted, foreign;
  std::string trustedCa() const { return dir / "ca-trusted/ca.pem"; }
  std::string root() const { return dir / "root"; }
  Servers() {
    fs::create_directories(root());
    makeCa(dir / "ca-trusted", "Quorvel test CA");
    makeCa(dir / "ca-foreign", "Some other CA");
    trusted = std::make_unique<TestServer>(root(), dir / "ca-trusted");
    foreign = std::make_unique<TestServer>(root(), dir / "ca-foreign");
  }
  static Servers& get() {
    static Servers s;
    return s;
  }
};

}  // namespace nettest
