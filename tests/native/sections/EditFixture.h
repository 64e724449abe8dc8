#pragma once

// The commands of the section model over a program folder of their own, with the window
// played by a script.

#include "db/FileIo.h"
#include "sections/SectionEdit.h"
#include "sections/SectionFile.h"
#include "tests/support/native/DbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sectiontest {

namespace fs = std::filesystem;
using dbtest::TempDir;

using Lines_ = std::vector<std::string>;

// Answers the commands' questions from a script and notes everything they ask and do.
class ScriptedUi : public ISectionEditUi {
public:
    std::deque<std::string> names;  // typed names, in order
    std::deque<bool> checks;  // final check-box states, one per name asked with a box
    std::deque<bool> answers;  // yes/no answers
    std::deque<std::string> picks;  // picked item texts
    std::vector<std::string> log;

    std::string AskName(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                        bool& checked) override
    {
        log.push_back("name: " + caption + " | " + prompt + (checkLabel.empty() ? "" : " | " + checkLabel) +
                      (checkLabel.empty() ? ""
                       : checked          ? " [x]"
                                          : " [ ]"));
        if (!checkLabel.empty() && !checks.empty()) {
            checked = checks.front();
            checks.pop_front();
        }
        return Next(names, std::string());
    }
    bool AskYesNo(const std::string& caption, const std::string& message) override
    {
        log.push_back("ask: " + caption + " | " + message);
        return Next(answers, false);
    }
    void Tell(const std::string& caption, const std::string& message) override
    {
        log.push_back("tell: " + caption + " | " + message);
    }
    std::string PickSubsection(const std::string& caption, int excludedItem) override
    {
        log.push_back("pick: " + caption + " | " + std::to_string(excludedItem));
        return Next(picks, std::string());
    }
    std::function<void(int)> onOpen;  // what opening does besides being noted
    void Open(int index) override
    {
        log.push_back("open " + std::to_string(index));
        if (onOpen) onOpen(index);
    }
    void ShowQuote(const TiDbRec& rec) override { log.push_back("quote " + std::to_string(rec.Id)); }
    void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
    void UpdateStatus() override { log.push_back("status"); }

    // The log since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

private:
    template <class T>
    static T Next(std::deque<T>& q, T otherwise)
    {
        if (q.empty()) return otherwise;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

// A program folder with User\ and D\Q\, a tree and the commands over them.
class SectionEditTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path base = dir.path();
    TSectionTree tree;
    ScriptedUi ui;
    TSectionEdit edit{tree, base, ui};

    void SetUp() override
    {
        fs::create_directories(base / "User");
        fs::create_directories(base / "D" / "Q");
    }
    void TearDown() override
    {
        SetWriteFault(nullptr);
        SetReadFault(nullptr);
        SetPresenceFault(nullptr);
    }

    void Load(std::string_view sections)
    {
        tree.Clear();
        tree.Append(1, "<r>Vrij zoekresultaat");
        AddSectionLines(tree, sections);
        tree.Select(1);
    }
    fs::path User(int n) const { return base / "User" / (std::to_string(n) + ".dat"); }
    fs::path Shipped(int n) const { return base / "D" / "Q" / (std::to_string(n) + ".dat"); }
    Lines_ Files() const
    {
        Lines_ names;
        for (const auto& e : fs::recursive_directory_iterator(base))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), base).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace sectiontest
