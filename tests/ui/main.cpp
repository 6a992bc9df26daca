// The window tests: each group a test object, run one after the other. A
// first argument naming a group ("WindowTest", "WorkbenchTest",
// "SourceListingTest") runs that
// group alone, with the rest of the arguments (test functions, options).
#include <QApplication>
#include <cstring>

int RunWindowTests(int argc, char** argv);
int RunWorkbenchTests(int argc, char** argv);
int RunSourceListingTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const struct {
    const char* name;
    int (*run)(int, char**);
  } groups[] = {{"WindowTest", RunWindowTests},
                {"WorkbenchTest", RunWorkbenchTests},
                {"SourceListingTest", RunSourceListingTests}};
  for (const auto& group : groups) {
    if (argc > 1 && std::strcmp(argv[1], group.name) == 0) {
      argv[1] = argv[0];
      return group.run(argc - 1, argv + 1);
    }
  }
  int failed = 0;
  for (const auto& group : groups) failed += group.run(argc, argv);
  return failed;
}
