#include "tools/parveldb/Command.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "tools/parveldb/Cp1252.h"

namespace {

std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

std::vector<std::string> Words(const char* name)
{
    std::istringstream in(name);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

const Command* FindCommand(const std::string& name)
{
    for (const Command& c : Registry())
        if (name == c.name) return &c;
    return nullptr;
}

void PrintUsageLine(std::ostream& out, const Command& c)
{
    out << "usage: parveldb " << c.name;
    if (c.usage && *c.usage) out << ' ' << c.usage;
    out << '\n';
}

void PrintOverview(std::ostream& out)
{
    out << "usage: parveldb COMMAND [ARGS...]\n"
           "       parveldb COMMAND --help\n\n"
           "Builds, inspects and queries the quotation database and its list files.\n\n"
           "Commands:\n";
    size_t width = 0;
    for (const Command& c : RegisteredCommands()) width = std::max(width, std::string(c.name).size());
    for (const Command& c : RegisteredCommands())
        out << "  " << c.name << std::string(width + 2 - std::string(c.name).size(), ' ') << c.summary << '\n';
    out << "\nExit codes: 0 ok, 1 bad input, 2 usage error.\n";
}

}  // namespace

CommandRegistration::CommandRegistration(const Command& command) { Registry().push_back(command); }

std::vector<Command> RegisteredCommands()
{
    std::vector<Command> all = Registry();
    std::sort(all.begin(), all.end(), [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    return all;
}

int RunCommandLine(const std::vector<std::string>& args, CommandIo& io)
{
    if (args.empty()) {
        PrintOverview(io.err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        PrintOverview(io.out);
        return kExitOk;
    }
    bool helpCommand = args[0] == "help";
    size_t first = helpCommand ? 1 : 0;

    // The longest registered name that the arguments begin with: "list dump" before "list".
    const Command* found = nullptr;
    size_t used = 0;
    for (const Command& c : Registry()) {
        std::vector<std::string> words = Words(c.name);
        if (words.empty() || first + words.size() > args.size()) continue;
        if (!std::equal(words.begin(), words.end(), args.begin() + first)) continue;
        if (words.size() > used) {
            found = &c;
            used = words.size();
        }
    }
    if (!found) {
        // A group word alone ("list") lists the commands of the group.
        std::string group = args[first];
        bool any = false;
        for (const Command& c : RegisteredCommands()) {
            if (Words(c.name).front() != group) continue;
            if (!any) io.err << "parveldb: '" << group << "' needs a subcommand:\n";
            any = true;
            io.err << "  " << c.name << "  " << c.summary << '\n';
        }
        if (!any) {
            io.err << "parveldb: unknown command '" << group << "'\n";
            io.err << "Try 'parveldb --help'.\n";
        }
        return kExitUsage;
    }
    CommandArgs rest(args.begin() + first + used, args.end());
    bool wantsHelp = helpCommand;
    for (const std::string& a : rest) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") wantsHelp = true;
    }
    if (wantsHelp) {
        PrintUsageLine(io.out, *found);
        io.out << '\n' << found->summary << '\n';
        if (found->help && *found->help) io.out << '\n' << found->help;
        return kExitOk;
    }
    return found->run(rest, io);
}

bool ParsedArgs::Has(const std::string& name) const
{
    return values.count(name) > 0 || std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::string ParsedArgs::Value(const std::string& name, const std::string& fallback) const
{
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

bool ParseArgs(const CommandArgs& args, const std::vector<OptionSpec>& specs, ParsedArgs& parsed, std::string& error)
{
    parsed = ParsedArgs();
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A negative number ("-3") is a value, not an option.
        const bool negativeNumber = a.size() >= 2 && a[0] == '-' && a[1] >= '0' && a[1] <= '9';
        if (optionsEnded || a.size() < 2 || a[0] != '-' || negativeNumber) {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        auto found = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == a; });
        if (found == specs.end()) {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (parsed.Has(a)) {
            error = "option '" + a + "' given twice";
            return false;
        }
        if (!found->takesValue) {
            parsed.flags.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + a + "' needs a value";
            return false;
        }
        parsed.values[a] = args[++i];
    }
    return true;
}

int UsageError(CommandIo& io, const Command& command, const std::string& message)
{
    io.err << "parveldb " << command.name << ": " << message << '\n';
    PrintUsageLine(io.err, command);
    return kExitUsage;
}

int UsageError(CommandIo& io, const char* commandName, const std::string& message)
{
    if (const Command* c = FindCommand(commandName)) return UsageError(io, *c, message);
    io.err << "parveldb " << commandName << ": " << message << '\n';
    return kExitUsage;
}

bool ArgToCp1252(CommandIo& io, const char* commandName, const std::string& what, const std::string& utf8,
                 std::string& cp1252)
{
    TextError error;
    if (Utf8ToCp1252(utf8, cp1252, &error)) return true;
    UsageError(io, commandName, what + ": " + error.what);
    return false;
}

bool ParseCommandArgs(CommandIo& io, const char* commandName, const CommandArgs& args,
                      const std::vector<OptionSpec>& specs, size_t positionals, const char* positionalError,
                      ParsedArgs& parsed)
{
    std::string error;
    if (!ParseArgs(args, specs, parsed, error)) {
        UsageError(io, commandName, error);
        return false;
    }
    if (parsed.positional.size() != positionals) {
        UsageError(io, commandName, positionalError);
        return false;
    }
    return true;
}
