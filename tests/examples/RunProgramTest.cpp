// RunProgram, which every example's main calls: the command line chooses the runner.
#include <string>
#include <vector>

#include "ExampleRun.h"

using RunProgramChoice = ScriptedExample;

TEST_F(RunProgramChoice, WithNoArgumentsTheProgramGoesToTheDesktop) {
  // The tests' runs have no display, so the desktop backend's one clear line comes back.
  const TExampleRun run = RunWith(SPIRAL, {});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  ASSERT_FALSE(run.Err.empty());
  EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

TEST_F(RunProgramChoice, OtherArgumentsAreAUsageError) {
  const std::vector<std::vector<std::string>> wrong{
      {"--script"}, {"script.txt"}, {"--scripts", "script.txt"}, {"--script", "a.txt", "b.txt"}};
  for (const std::vector<std::string>& arguments : wrong) {
    const TExampleRun run = RunWith(SPIRAL, arguments);
    EXPECT_EQ(run.ExitCode, 2) << arguments.front();
    EXPECT_EQ(run.Out, "") << arguments.front();
    EXPECT_EQ(run.Err, std::string("usage: ") + SPIRAL + " [--script SCRIPT]\n")
        << arguments.front();
  }
}
