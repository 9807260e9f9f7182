/*
 * Turns the command line into one run of the program and returns that run's exit status. Options
 * are bound to a GameOptions or a SimulateOptions and filled by a single parse, after which the
 * first match wins: simulate, prefs, save, the content check, a replay, a recording, the window,
 * and last the headless run. The prefs and save subcommands take their words unparsed and share a
 * helper that picks the save folder out of them.
 */
#include "app/GarrisonCli.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppPaths.h"
#include "app/CheckContent.h"
#include "app/CliValidators.h"
#include "app/DesktopClient.h"
#include "app/GameOptions.h"
#include "app/HeadlessRunner.h"
#include "app/PrefsCommand.h"
#include "app/Recording.h"
#include "app/SaveCommand.h"
#include "app/SimulateCommand.h"
#include "app/Version.h"
#include "platform/Log.h"

namespace garrison {

int RunGarrison(int argc, char** argv) {
  CLI::App app{"Garrison: an idle military-base management game"};
  app.set_version_flag("--version", kGarrisonVersion);
  GameOptions options;
  // CLI11 keeps a reference to each bound variable and writes to it during parse, so these locals
  // must live until then. An option left out keeps its default from GameOptions, and a failed
  // check surfaces as a ParseError.
  app.add_option("--data-dir", options.dataDir, "Folder of the saved game (default: $XDG_DATA_HOME/garrison)")
      ->check(NonEmptyPath());
  app.add_option("--content", options.contentDir, "Folder to load scenes and templates from")
      ->check(NonEmptyPath());
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_option("--seconds", options.seconds,
                 "Game seconds to run headless (default 60, also when no display is found)")
      ->check(Within(kSecondsBound));
  // Stays an empty optional without the option, and GameSession seeds the generator only when it
  // is set, so seed 0 differs from no seed.
  app.add_option("--seed", options.seed, "Seed of the random generator, to reproduce a run");
  app.add_option("--time-step", options.timeStep, "Seconds per headless frame")
      ->check(Within(kTimeStepBound));
  app.add_option("--speed", options.speed, "Time-scale multiplier")->check(Within(kSpeedBound));
  app.add_option("--input", options.inputScript, "Play a script of taps, holds and keys (see the README)")
      ->check(NonEmptyPath());
  app.add_option("--record", options.recordDir, "Keep the run in folder DIR (seed, save, input) to replay it")
      ->check(NonEmptyPath());
  std::string replayDir;
  app.add_option("--replay", replayDir,
                 "Play the run recorded in DIR again and check it ends the same; a windowed recording "
                 "plays in a window (unless --headless) at its frames' lengths, marked \"replay, frame N of "
                 "M\", and ignores taps and keys but Esc")
      ->check(NonEmptyPath());
  app.add_flag("--json", options.json, "End the headless summary with one JSON line");
  app.add_flag("--verbose", options.verbose,
               "Show debug messages; in a window, the frame time in the bottom left corner and, at the end, "
               "the median and 99th percentile frame times");
  app.add_flag("--mute", options.mute, "Play no sound");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the frame to FILE, then quit")
      ->check(NonEmptyPath());
  app.add_option("--after", options.screenshotAfter, "Game seconds before --screenshot")
      ->check(Within(kAfterBound));
  bool checkContent = false;
  app.add_flag("--check-content", checkContent, "Check every scene and template, print what is wrong");

  CLI::App* prefs = app.add_subcommand("prefs",
                                       "Inspect or edit the saved game: list | get KEY | "
                                       "set KEY TYPE VALUE | delete KEY [--data-dir D]");
  // From the first word it does not know, CLI11 leaves the rest in remaining(). In "prefs set KEY
  // int -5" the -5 thus arrives as a value instead of being read as an option.
  prefs->prefix_command();
  CLI::App* save = app.add_subcommand("save",
                                      "Backups and moving the save: backups | restore NAME | "
                                      "export FILE | import FILE [--data-dir D]");
  save->prefix_command();

  SimulateOptions simulation;
  CLI::App* simulate =
      app.add_subcommand("simulate", "Play headless with a purchasing policy and print a timeline");
  simulate->add_option("--hours", simulation.hours, "Game hours to play")->check(Within(kHoursBound));
  simulate->add_option("--policy", simulation.policy, "none | cheapest | payback | hold");
  // The options from here on fill simulation, the only options RunSimulate is given, so they
  // belong after the word simulate.
  simulate->add_option("--seed", simulation.seed, "Seed of the random generator");
  simulate
      ->add_option("--data-dir", simulation.dataDir,
                   "Play from the save in DIR and save back to it (default: a fresh game, not kept)")
      ->check(NonEmptyPath());
  simulate->add_option("--content", simulation.contentDir, "Folder to load scenes and templates from")
      ->check(NonEmptyPath());
  simulate->add_option("--report", simulation.report, "Write an HTML page of the timeline with plots")
      ->check(NonEmptyPath());
  simulate->add_option("--time-step", simulation.timeStep, "Seconds per frame")
      ->check(Within(kTimeStepBound));
  simulate->add_flag("--json", simulation.json, "End with one JSON line of the timeline");

  try {
    // CLI11 also throws for --help and --version; app.exit prints the text and gives 0 for those
    // and another status for real errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (options.verbose) Log::SetConsoleLevel(LogLevel::Debug);

  if (*simulate) return RunSimulate(simulation, std::cout, std::cerr);
  // --data-dir may also follow a subcommand's own words.
  const auto runWords = [&options](const CLI::App& subcommand, auto command) {
    // Collects the words that are not about the folder, in order, and starts from the folder given
    // before the subcommand. The last one named wins: "--data-dir A prefs get K --data-dir B"
    // gives the words get and K, and folder B.
    std::vector<std::string> words;
    std::string dir = options.dataDir;
    // Once set it stays set, so an empty folder is refused even when a later --data-dir names a
    // real one. Passed on, an empty name would mean the default folder and the command would act
    // on another save than the one meant.
    bool emptyDir = false;
    const std::vector<std::string> rest = subcommand.remaining();
    for (std::size_t i = 0; i < rest.size(); ++i) {
      // The extra ++i below consumes the folder along with its option. A --data-dir that is the
      // last word has no folder after it and is kept as an ordinary word.
      if (rest[i] == "--data-dir" && i + 1 < rest.size()) {
        dir = rest[++i];
        emptyDir = emptyDir || dir.empty();
      } else if (rest[i].starts_with("--data-dir=")) {
        dir = rest[i].substr(std::string("--data-dir=").size());
        emptyDir = emptyDir || dir.empty();
      } else {
        words.push_back(rest[i]);
      }
    }
    if (emptyDir) {
      std::cerr << "garrison " << subcommand.get_name()
                << ": --data-dir is empty (leave it out for the default)\n";
      return 2;
    }
    return command(words, ResolveDataDir(dir), std::cout, std::cerr);
  };
  if (*prefs) return runWords(*prefs, RunPrefsCommand);
  if (*save) return runWords(*save, RunSaveCommand);
  if (checkContent) {
    return RunCheckContent(ResolveContentDir(options.contentDir), std::cout, std::cerr);
  }
  // Tested before --record, so a command line with both plays the replay.
  if (!replayDir.empty()) return RunReplay(replayDir, options, std::cout, std::cerr);
  if (!options.recordDir.empty()) {
    return RunRecorded(options, std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
  }
  if (!options.headless) {
    const int status = RunDesktop(options, std::cout, std::cerr);
    // Just this one status falls through to the headless run; any other, failures included, is the
    // result of the windowed run.
    if (status != kNoDisplayStatus) return status;
    std::cerr << "garrison: no display, running headless instead\n";
  }
  return RunHeadless(options, std::cout, std::cerr);
}

}  // namespace garrison
