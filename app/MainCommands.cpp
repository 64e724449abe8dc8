// The window's side of the command table (Commands.h): the field that holds each command's
// button and the handler its click runs.
#include "app/Main.h"

#include "controls/MMBtns.h"

#include <iterator>

namespace {

// Each row names its button by a pointer to member, so the table can be constexpr and holds no
// window of its own; the button is found only when a form is put to it. A form field that is
// renamed or removed breaks the build here, not the click.
struct TCommandHandler {
    TCommand Command;
    TBaseBtn* TMainForm::*Button;
    // A plain function pointer, so the lambdas in the table capture nothing and get the form as an
    // argument. The sender matters to the search buttons: five of them share SearchEditBtnClick,
    // which gets the button that was pressed.
    void (*Click)(TMainForm& form, ui::Control& sender);
};

// In the order of TCommand.
constexpr TCommandHandler kHandlers[] = {
    {TCommand::First, &TMainForm::FirstBtn, [](TMainForm& f, ui::Control&) { f.FirstBtnClick(); }},
    {TCommand::Previous, &TMainForm::PreviousBtn, [](TMainForm& f, ui::Control&) { f.PreviousBtnClick(); }},
    {TCommand::Next, &TMainForm::NextBtn, [](TMainForm& f, ui::Control&) { f.NextBtnClick(); }},
    {TCommand::Last, &TMainForm::LastBtn, [](TMainForm& f, ui::Control&) { f.LastBtnClick(); }},
    {TCommand::AddSection, &TMainForm::AddSectionBtn, [](TMainForm& f, ui::Control&) { f.AddSectionBtnClick(); }},
    {TCommand::DelSection, &TMainForm::DelSectionBtn, [](TMainForm& f, ui::Control&) { f.DelSectionBtnClick(); }},
    {TCommand::RenameSection, &TMainForm::RenameSectionBtn,
     [](TMainForm& f, ui::Control&) { f.RenameSectionBtnClick(); }},
    {TCommand::AddToSection, &TMainForm::AddToSectionBtn, [](TMainForm& f, ui::Control&) { f.AddToSectionBtnClick(); }},
    {TCommand::DelFromSection, &TMainForm::DelFromSectionBtn,
     [](TMainForm& f, ui::Control&) { f.DelFromSectionBtnClick(); }},
    {TCommand::ToClipBrd, &TMainForm::ToClipBrdBtn, [](TMainForm& f, ui::Control&) { f.ToClipBrdBtnClick(); }},
    {TCommand::Print, &TMainForm::PrintBtn, [](TMainForm& f, ui::Control&) { f.PrintBtnClick(); }},
    {TCommand::Help, &TMainForm::HelpBtn, [](TMainForm& f, ui::Control&) { f.HelpBtnClick(); }},
    {TCommand::About, &TMainForm::AboutBtn, [](TMainForm& f, ui::Control&) { f.AboutBtnClick(); }},
    {TCommand::Tesmar, &TMainForm::TesmarBtn, [](TMainForm& f, ui::Control&) { f.TesmarBtnClick(); }},
    {TCommand::Quit, &TMainForm::QuitBtn, [](TMainForm& f, ui::Control&) { f.QuitBtnClick(); }},
    {TCommand::And, &TMainForm::AndBtn, [](TMainForm& f, ui::Control& s) { f.SearchEditBtnClick(&s); }},
    {TCommand::Of, &TMainForm::OfBtn, [](TMainForm& f, ui::Control& s) { f.SearchEditBtnClick(&s); }},
    {TCommand::Not, &TMainForm::NotBtn, [](TMainForm& f, ui::Control& s) { f.SearchEditBtnClick(&s); }},
    {TCommand::Exact, &TMainForm::ExactBtn, [](TMainForm& f, ui::Control& s) { f.SearchEditBtnClick(&s); }},
    {TCommand::Anywhere, &TMainForm::AnywhereBtn, [](TMainForm& f, ui::Control& s) { f.SearchEditBtnClick(&s); }},
    {TCommand::StartSearch, &TMainForm::StartSearchBtn,
     [](TMainForm& f, ui::Control& s) { f.StartSearchBtnClick(&s); }},
    {TCommand::Reset, &TMainForm::ResetBtn, [](TMainForm& f, ui::Control&) { f.ResetBtnClick(); }},
};
// Row i must hold the command whose value is i, because HandlerOf uses the value as the index. Two
// rows swapped, or one left out in the middle, fail in the loop.
constexpr bool InCommandOrder()
{
    for (size_t i = 0; i < std::size(kHandlers); ++i)
        if (static_cast<size_t>(kHandlers[i].Command) != i) return false;
    // A row left out at the end passes the loop and is caught by this count. Reset stands for the
    // last command; one declared after it must take its place here.
    return std::size(kHandlers) == static_cast<size_t>(TCommand::Reset) + 1;
}
static_assert(InCommandOrder(), "one handler per command, in the order of TCommand");

// A plain index without a search or a range check; the assertion above is what makes row and
// command agree.
const TCommandHandler& HandlerOf(TCommand command) { return kHandlers[static_cast<size_t>(command)]; }

}  // namespace

// Reads the form's field at each call, so the result can be null; WireMainAccess tests for that
// before it uses the button.
TBaseBtn* TMainForm::CommandButton(TCommand command) const { return this->*HandlerOf(command).Button; }

// Runs after the buttons are made: a field that is still null is passed over and its button would
// stay without a click handler.
void TMainForm::WireCommands()
{
    // Each handler keeps the form and its own copy of the function pointer, so one lambda serves
    // all rows.
    for (const TCommandHandler& h : kHandlers)
        if (TBaseBtn* button = this->*h.Button)
            button->OnClick = [this, click = h.Click](ui::Control& sender) { click(*this, sender); };
}
