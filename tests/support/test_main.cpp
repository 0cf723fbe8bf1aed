// The machine's state is global and much of it survives every reset, so each test needs a process
// of its own. CTest names one test a run; started by hand, the program does the same for itself.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

bool PassesInOwnProcess(const std::string& name) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    GTEST_FLAG_SET(filter, name);
    std::exit(RUN_ALL_TESTS());
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

int RunEachTestAlone() {
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  int passed = 0;
  int failed = 0;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
      ++(PassesInOwnProcess(name) ? passed : failed);
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  // The keyboard processor's clock keeps the host's local time; a test sees UTC wherever it runs.
  setenv("TZ", "UTC0", 1);
  tzset();
  testing::InitGoogleTest(&argc, argv);
  const bool wantsAll = GTEST_FLAG_GET(filter) == "*" && !GTEST_FLAG_GET(list_tests);
  return wantsAll ? RunEachTestAlone() : RUN_ALL_TESTS();
}
