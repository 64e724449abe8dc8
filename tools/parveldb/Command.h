#pragma once
// The command registry of parveldb.
//
// Adding a command takes one file in this folder whose name ends in "Cmd.cpp"
// (the build picks such files up by themselves). In it, write the run function and
// register it with a namespace-scope object:
//
//     static int RunDump(const CommandArgs& args, CommandIo& io) { ... return kExitOk; }
//     static const CommandRegistration dumpCmd{{
//         "dump",                                    // name; may be two words: "list dump"
//         "iDbRecs.dat",                             // what follows the name in the usage line
//         "Writes the database back as TSV (UTF-8).", // one-line summary for "parveldb --help"
//         "Longer help text, shown by \"parveldb dump --help\".\n",
//         RunDump}};
//
// The run function gets the arguments after the command's name, as UTF-8 (a "--help"
// among them never reaches it), and returns kExitOk, kExitBadInput or kExitUsage.
// ParseArgs below handles options; Cp1252.h converts between UTF-8 and the core's
// Windows-1252 texts. Everything written to io.out is UTF-8.
// The tool links the core libraries parvel_db and parvel_sections.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

enum ExitCode { kExitOk = 0, kExitBadInput = 1, kExitUsage = 2 };

using CommandArgs = std::vector<std::string>;

struct CommandIo {
    std::ostream& out;  // results
    std::ostream& err;  // errors and the progress bar
};

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    const char* help;
    int (*run)(const CommandArgs& args, CommandIo& io);
};

struct CommandRegistration {
    explicit CommandRegistration(const Command& command);
};

// Every registered command, in name order.
std::vector<Command> RegisteredCommands();

// Runs "parveldb ARGS...": finds the command by its (longest matching) name, handles
// --help, prints usage errors. Gives the process exit code.
int RunCommandLine(const std::vector<std::string>& args, CommandIo& io);

// Options of one command. A valued option takes the next argument ("-o FILE");
// a flag takes none. Everything else is positional (a negative number too); "--" ends
// the options.
struct OptionSpec {
    std::string name;  // with its dashes: "-o", "--author"
    bool takesValue;
};

struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // valued options given
    std::vector<std::string> flags;  // flags given

    bool Has(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback = "") const;
};

// False with a message for an unknown option, a missing value or an option given twice.
bool ParseArgs(const CommandArgs& args, const std::vector<OptionSpec>& specs, ParsedArgs& parsed, std::string& error);

// Converts an argument to Windows-1252; when it holds a character that Windows-1252
// cannot hold, prints a usage error naming `what` and gives false.
bool ArgToCp1252(CommandIo& io, const char* commandName, const std::string& what, const std::string& utf8,
                 std::string& cp1252);

// ParseArgs, then a check that exactly `positionals` arguments are left; on a fault it
// prints the usage error (with `positionalError` for a wrong count) and gives false,
// after which the command ends with kExitUsage.
bool ParseCommandArgs(CommandIo& io, const char* commandName, const CommandArgs& args,
                      const std::vector<OptionSpec>& specs, size_t positionals, const char* positionalError,
                      ParsedArgs& parsed);

// Prints "parveldb: MESSAGE" and the command's usage line to io.err; gives kExitUsage.
int UsageError(CommandIo& io, const Command& command, const std::string& message);
int UsageError(CommandIo& io, const char* commandName, const std::string& message);
