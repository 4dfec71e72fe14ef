#pragma once
// Starts the real rotten-road-server on a free loopback port with a fresh SQLite file (or the
// PostgreSQL database named by RR_TEST_POSTGRES_URL), and stops it with SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace server::test {

inline std::string ServerBinary() {
    return std::string(RR_BINARY_DIR) + "/rotten-road-server";
}

// The database the suite runs against: PostgreSQL when the CI started one, else SQLite.
inline std::string PostgresUrl() {
    const char* url = std::getenv("RR_TEST_POSTGRES_URL");
    return url && *url ? url : "";
}

class ServerProcess {
public:
    // `extra` are further options (a conf file, rate limits).
    // `database` overrides the suite's database (two processes sharing one).
    explicit ServerProcess(std::string secret = "s3cret", std::vector<std::string> extra = {},
                           std::string database = "")
        : secret_(std::move(secret)), extra_(std::move(extra)), database_(std::move(database)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-server-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        std::ofstream(dir_ / "secret") << secret_ << "\n";
    }
    ~ServerProcess() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Starts it and reads the port from its first line; false when it does not come up.
    bool Start() {
        int out[2];
        if (pipe(out) != 0) return false;
        std::vector<std::string> args = {ServerBinary(),
                                         "--listen",
                                         "127.0.0.1:0",
                                         "--database",
                                         Database(),
                                         "--secret-file",
                                         (dir_ / "secret").string(),
                                         "--log",
                                         (dir_ / "requests.log").string()};
        args.insert(args.end(), extra_.begin(), extra_.end());
        pid_ = fork();
        if (pid_ == 0) {
            // A test process that dies without its destructors takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            const int err = open((dir_ / "stderr.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const size_t colon = line.rfind(':');
        if (line.find("listening on") == std::string::npos || colon == std::string::npos) return false;
        port_ = std::stoi(line.substr(colon + 1));
        return port_ > 0;
    }

    // SIGTERM and the exit status (-1 when it had to be killed). A stopping server lets a client's
    // idle kept-alive connection run out first (5 s), so it is given three times that.
    int Stop() {
        if (pid_ <= 0) return exit_status_;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 1500; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return exit_status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = 0;
        exit_status_ = -1;
        return exit_status_;
    }

    int port() const { return port_; }
    const std::string& secret() const { return secret_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/vr2/"; }
    const std::filesystem::path& dir() const { return dir_; }
    std::string Database() const {
        if (!database_.empty()) return database_;
        return PostgresUrl().empty() ? (dir_ / "server.sqlite").string() : PostgresUrl();
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string secret_;
    std::vector<std::string> extra_;
    std::string database_;
    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
    int exit_status_ = -1;
};

}  // namespace server::test
