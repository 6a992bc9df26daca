// Start-up of "tarnivo", without the window toolkit: "--help" prints the
// usage, "--version" the version, "tarnivo --batch FILE ..." runs one DRAW
// without a display in this process, and "tarnivo [FILE]" opens the window by replacing this
// process with "tarnivo-window" from the same folder, given the same arguments. So a batch run
// starts in a few milliseconds instead of loading Qt first.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch.h"

namespace {

constexpr const char* kUsage =
    "usage: tarnivo [FILE]                 open the window, on FILE when given\n"
    "       tarnivo --batch FILE [OPTION]...  run FILE once without a display\n"
    "       tarnivo --help | --version\n"
    "\n"
    "Options of --batch:\n"
    "  --radius TEXT       tool radius in tenths, 0 or more: of a millimetre for a standard\n"
    "                      program, an inch one too; of the program's unit for Tarnivo's\n"
    "                      own (a mm after G71, an inch after G70); a decimal keeps it to\n"
    "                      the step (31.75); default: the program's own tool when it names\n"
    "                      one, else 50\n"
    "  --correction SIDE   side a \"G4?\" line selects: links, keine (default) or rechts\n"
    "  --size WxH          drawing surface in pixels (default 880x496)\n"
    "  --dialect NAME      standard or tarnivo (default: by the file's name)\n"
    "  --png OUT           write the drawing to OUT as a PNG\n"
    "  --export OUT        write the tool path to OUT as G-code\n"
    "  --feed RATE         feed, units a minute, of exported moves the program gives no\n"
    "                      feed for (needs --export)\n"
    "  --rapid RATE        rapid rate of the machining time, mm a minute (default 5000)\n"
    "  --fail-on-gouge     exit with 4 when the run cut into the part\n"
    "  -h, --help          print this help\n"
    "  --version           print the version\n"
    "\n"
    "Exit codes of --batch:\n"
    "  0  the program ran\n"
    "  1  the file cannot be read or was refused, the picture or the tool path cannot\n"
    "     be written, or the run was aborted\n"
    "  2  bad command line\n"
    "  3  the step limit stopped the run before the program ended\n"
    "  4  a gouge was found (with --fail-on-gouge)\n"
    "\n"
    "Status marks of the summary, one for each arc that shows it:\n"
    "  A-  the circle's passes never met the tool: the arc was not cut, a line took\n"
    "      the tool to its end (log: \"Start not found!\")\n"
    "  E-  the circle's passes never met the arc's end, which lies off its circle: a\n"
    "      line closed the arc (log: \"Stop not found!\")\n";

bool Asks(const std::vector<std::string>& args, const char* option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

// Replaces this process with the window program beside this one; returns
// only when that fails, with the reason.
std::string StartWindow(char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "cannot find the window program: " + error.message();
  const std::string window = (self.parent_path() / "tarnivo-window").string();
  execv(window.c_str(), argv);
  return "cannot start the window program " + window + ": " + std::strerror(errno);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (Asks(args, "--help") || Asks(args, "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (Asks(args, "--version")) {
    std::cout << "tarnivo " TARNIVO_VERSION "\n";
    return 0;
  }
  if (Asks(args, "--batch")) return RunBatch(args);
  std::cerr << "tarnivo: " << StartWindow(argv) << "\n";
  return 1;
}
