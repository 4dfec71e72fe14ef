#pragma once
// GL tests that need a real window run twice. The outer run starts this test binary again under
// xvfb-run, with a switch in the environment and only the one test selected; the inner run sees the
// switch, draws, and judges the check's code (0 passes; 77 or 78: no usable GL window opened).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::test {

// The outer run: the test `filter` again in a window of its own, with `assignment` (such as
// "RR_GL_FACES_CHECK=1") in its environment; skipped without xvfb-run or a usable GL window there.
inline void RunAgainInWindow(const std::string& assignment, const std::string& filter) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string out = ::testing::TempDir() + "gl_window_" + std::to_string(::getpid()) + ".txt";
    // In a sanitised build the display and GL libraries' own leaks at exit are not ours.
#if defined(__SANITIZE_ADDRESS__)
    const std::string no_leak_check = "ASAN_OPTIONS=detect_leaks=0 ";
#else
    const std::string no_leak_check;
#endif
    const std::string command = no_leak_check + assignment + " xvfb-run -a -s '-screen 0 640x480x24' /proc/" +
                                std::to_string(::getpid()) + "/exe --gtest_filter=" + filter + " >" + out +
                                " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    if (said.find("no usable GL window") != std::string::npos) GTEST_SKIP() << said;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
}

// The inner run: the check's code, or a skip without a usable GL window.
inline void CheckInWindow(int code, const char* meaning) {
    if (code == 77 || code == 78) GTEST_SKIP() << "no usable GL window here";
    EXPECT_EQ(code, 0) << meaning;
}

}  // namespace engine::test
