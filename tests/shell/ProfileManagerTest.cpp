// The player manager: names that may become folders, the list's choices,
// the name entry, and deleting exactly one player's folder.
#include <sys/stat.h>

#include <fstream>

#include "ui/JBUTTONMAP4.h"
#include "ui/JDIALOGEDIT.h"
#include "ui/JLISTBOX.h"
#include "ui/JTEXTBOX.h"
#include "shell/PAZZLE_PROFILE_MANAGER.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "ui/BUTTONACT.h"
#include "ShellDialogSupport.h"
#include "app/VirtualKeys.h"
#include "platform/iFile.h"

using GAME::PAZZLE_PROFILE_MANAGER;

namespace {

// True only when the path exists and is a directory, so a missing path and a regular file both
// give false.
bool IsDir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder gets a one-byte set.bin, so a delete has to remove a folder that is not empty.
void MakePlayer(const std::string& dir) {
    ZEM::ifile.CreateDir(dir.c_str());
    std::ofstream(dir + "/set.bin") << "x";
}

class Manager : public shelltest::DialogTest {
protected:
    void SetUp() override {
        shelltest::DialogTest::SetUp();
        manager = Make<PAZZLE_PROFILE_MANAGER>(ctx, GAME::TheConfig().chSTBACK, GAME::TheConfig().chEDITBOX, nullptr);
    }
    // GetCurString can return null, and building a std::string from null is undefined, so "(none)"
    // stands in and a failed comparison prints readably.
    std::string Selected() const {
        const char* s = manager->GetCurString();
        return s ? s : "(none)";
    }
    std::unique_ptr<PAZZLE_PROFILE_MANAGER> manager;
};

} // namespace

// Letters outside ASCII, hyphen, underscore, an inner space and a percent sign pass; empty and dot
// names, either path separator, a leading or trailing space, control characters and an overlong
// name are refused.
TEST(PlayerNames, OnlyPlainNamesBecomeFolders) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"Маша", true}, {"Zoë", true}, {"Игрок", true}, {"a-b_c 2", true}, {"100%", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"../x", false}, {"a\\b", false},
        {" Маша", false}, {"Маша ", false}, {"tab\there", false}, {"del\x7f", false}, {"nl\n", false},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false},
    };
    // The streamed name tells which case failed.
    for (const auto& c : cases) EXPECT_EQ(PAZZLE_PROFILE_MANAGER::IsPlayerName(c.name), c.ok) << c.name;
}

// Three player folders sit under the profiles folder, and a file beside that folder checks that
// nothing outside it is touched.
TEST(PlayerNames, DeleteRemovesExactlyThatPlayersFolder) {
    testsupport::TempDir root;
    std::string profiles = root / "Kusochki";
    ZEM::ifile.CreateDir(profiles.c_str());
    for (const char* p : {"Маша", "Вася", "Игрок"}) MakePlayer(profiles + "/" + p);
    std::ofstream(root / "outside.txt") << "keep";
    struct Case {
        const char* name;
    } refused[] = {{nullptr}, {""}, {"."}, {".."}, {"../Kusochki"}, {"Вася/../Маша"}, {"nobody"}, {"x/Маша"}};
    for (const auto& c : refused)
        EXPECT_FALSE(PAZZLE_PROFILE_MANAGER::DeletePlayerFolder(profiles, c.name)) << (c.name ? c.name : "null");
    // An empty profiles root is refused even for a player whose folder exists.
    EXPECT_FALSE(PAZZLE_PROFILE_MANAGER::DeletePlayerFolder("", "Маша"));
    // After every refusal, all three folders must still be there.
    for (const char* p : {"Маша", "Вася", "Игрок"}) EXPECT_TRUE(IsDir(profiles + "/" + p)) << p;
    EXPECT_TRUE(PAZZLE_PROFILE_MANAGER::DeletePlayerFolder(profiles, "Маша"));
    EXPECT_FALSE(IsDir(profiles + "/Маша"));
    EXPECT_TRUE(IsDir(profiles + "/Вася"));
    EXPECT_TRUE(IsDir(profiles + "/Игрок"));
    EXPECT_TRUE(IsDir(profiles));
    EXPECT_EQ(testsupport::ReadFile(root / "outside.txt"), "keep");
}

TEST_F(Manager, AddsEachNameOnceAndSelectsTheLast) {
    // A duplicate, a name with a separator and null are all refused. Case decides sameness, so
    // "маша" is a third entry and, as the last added, becomes the selection.
    EXPECT_TRUE(manager->AddName("Вася"));
    EXPECT_TRUE(manager->AddName("Маша"));
    EXPECT_FALSE(manager->AddName("Маша"));
    EXPECT_FALSE(manager->AddName("a/b"));
    EXPECT_FALSE(manager->AddName(nullptr));
    EXPECT_TRUE(manager->AddName("маша")); // another player: names are case-sensitive
    EXPECT_EQ(manager->list->elements.size(), 3u);
    EXPECT_EQ(Selected(), "маша");
}

// Deleting the only name leaves one entry, the configured default name, so the list is not left
// empty.
TEST_F(Manager, DeletingTheLastNameBringsTheDefaultPlayerBack) {
    manager->AddName("Маша");
    manager->DelName();
    EXPECT_EQ(Selected(), GAME::TheConfig().chTEXT_DEFAULT_NAME);
    EXPECT_EQ(manager->list->elements.size(), 1u);
}

TEST_F(Manager, ButtonsReportTheirChoice) {
    manager->AddName("Маша");
    // Clicks land at a button's position, which the test takes to be inside that button.
    auto at = [](auto* b) { return std::pair{b->position.x, b->position.y}; };
    auto [dx, dy] = at(manager->deleteButton.get());
    // Delete asks first; only its OK reports the choice.
    EXPECT_EQ(Click(*manager, dx, dy), PAZZLE_PROFILE_MANAGER::NOTHING);
    ASSERT_NE(manager->question, nullptr);
    auto [qx, qy] = at(manager->question->okButton.get());
    EXPECT_EQ(Click(*manager, qx, qy), PAZZLE_PROFILE_MANAGER::DELETE_SELECTED);
    EXPECT_EQ(manager->question, nullptr);
    EXPECT_TRUE(manager->visible);
    auto [ox, oy] = at(manager->okButton.get());
    EXPECT_EQ(Click(*manager, ox, oy), PAZZLE_PROFILE_MANAGER::CHOSEN);
    EXPECT_FALSE(manager->visible);
    // CHOSEN hid the manager, so it is shown again by hand before Cancel can be clicked.
    manager->visible = true;
    auto [cx, cy] = at(manager->cancelButton.get());
    EXPECT_EQ(Click(*manager, cx, cy), PAZZLE_PROFILE_MANAGER::CANCELLED);
    EXPECT_FALSE(manager->visible);
}

TEST_F(Manager, NameEntryAddsTheTypedName) {
    manager->AddName("Вася");
    auto [ax, ay] = std::pair{manager->addButton->position.x, manager->addButton->position.y};
    // Add switches from the list to the name entry and focuses its text box.
    EXPECT_EQ(Click(*manager, ax, ay), PAZZLE_PROFILE_MANAGER::NOTHING);
    ASSERT_FALSE(manager->listMode);
    EXPECT_TRUE(manager->nameEntry->textBox->focused);
    // Each letter becomes the input's one-character text and is then delivered by a key press. 'A'
    // only carries the event; the letter comes from the set text.
    for (char16_t c : std::u16string(u"Маша")) {
        char16_t text[2] = {c, 0};
        in->SetCharText(text);
        Key(*manager, 'A');
    }
    // Return adds the typed name, goes back to the list and selects the name, yet still reports
    // NOTHING.
    EXPECT_EQ(Key(*manager, ZEM::VK::RETURN), PAZZLE_PROFILE_MANAGER::NOTHING);
    EXPECT_TRUE(manager->listMode);
    EXPECT_EQ(Selected(), "Маша");
    // Escape in the entry adds nothing.
    Click(*manager, ax, ay);
    in->SetCharText(u"Z");
    Key(*manager, 'Z');
    Key(*manager, ZEM::VK::ESCAPE);
    EXPECT_TRUE(manager->listMode);
    EXPECT_EQ(manager->list->elements.size(), 2u);
    // Enter with nothing typed ends like Cancel.
    Click(*manager, ax, ay);
    Key(*manager, ZEM::VK::RETURN);
    EXPECT_TRUE(manager->listMode);
    EXPECT_EQ(manager->list->elements.size(), 2u);
}

// The question names the player, the name drawn as text; No, Escape and a
// click beside it keep everything.
TEST_F(Manager, DeletingAPlayerAsksFirstNamingThePlayer) {
    // The percent sequences check that the name is put into the question as text and not used as a
    // format string.
    manager->AddName("Гоша %s%n");
    auto [dx, dy] = std::pair{manager->deleteButton->position.x, manager->deleteButton->position.y};
    enum Answer { kCancel, kEscape, kOk };
    // Each answer reopens the question. Only OK reports DELETE_SELECTED, and even then the name
    // stays selected, because the manager only reports the choice here.
    for (Answer a : {kCancel, kEscape, kOk}) {
        SCOPED_TRACE(static_cast<int>(a));
        Click(*manager, dx, dy);
        ASSERT_NE(manager->question, nullptr);
        std::string text;
        // The lines are joined so that the search covers the whole question.
        for (const std::string& l : manager->question->lines) text += l + "\n";
        EXPECT_NE(text.find("«Гоша %s%n»"), std::string::npos) << text;
        PUZZLE_MESSAGE_RESOLUTION& q = *manager->question;
        int r = a == kCancel ? Click(*manager, q.cancelButton->position.x, q.cancelButton->position.y)
                : a == kEscape ? Key(*manager, ZEM::VK::ESCAPE)
                               : Click(*manager, q.okButton->position.x, q.okButton->position.y);
        EXPECT_EQ(r, a == kOk ? PAZZLE_PROFILE_MANAGER::DELETE_SELECTED : PAZZLE_PROFILE_MANAGER::NOTHING);
        EXPECT_EQ(manager->question, nullptr);
        EXPECT_TRUE(manager->visible);
        EXPECT_EQ(Selected(), "Гоша %s%n");
    }
}

// A deleter that does nothing and reports failure, so DeleteSelected takes its failure path.
bool FailToDelete(const std::string&, const char*) { return false; }

TEST_F(Manager, AFolderThatCannotBeDeletedKeepsItsNameAndIsReported) {
    testsupport::TempDir root;
    MakePlayer(root / "Маша");
    manager->AddName("Вася");
    manager->AddName("Маша");
    // A failed delete keeps the name, the selection and the list size, and opens a notice naming
    // the player.
    EXPECT_FALSE(manager->DeleteSelected(root.path(), FailToDelete));
    EXPECT_EQ(Selected(), "Маша");
    EXPECT_EQ(manager->list->elements.size(), 2u);
    ASSERT_NE(manager->notice, nullptr);
    EXPECT_NE(manager->notice->lines.front().find("«Маша»"), std::string::npos);
    // The notice takes the input until its OK.
    EXPECT_EQ(Key(*manager, ZEM::VK::ESCAPE), PAZZLE_PROFILE_MANAGER::NOTHING);
    EXPECT_EQ(manager->notice, nullptr);
    EXPECT_TRUE(manager->visible);

    // With the default deleter the folder goes, and the selection moves to the remaining name.
    EXPECT_TRUE(manager->DeleteSelected(root.path()));
    EXPECT_FALSE(IsDir(root / "Маша"));
    EXPECT_EQ(Selected(), "Вася");
    // A folder already gone counts as deleted.
    EXPECT_TRUE(manager->DeleteSelected(root.path(), FailToDelete));
    EXPECT_EQ(Selected(), GAME::TheConfig().chTEXT_DEFAULT_NAME);
    EXPECT_EQ(manager->notice, nullptr);
}

// In list mode Escape reports CANCELLED and hides the manager, just as Cancel does.
TEST_F(Manager, EscapeClosesTheListAsCancelDoes) {
    manager->AddName("Маша");
    EXPECT_EQ(Key(*manager, ZEM::VK::ESCAPE), PAZZLE_PROFILE_MANAGER::CANCELLED);
    EXPECT_FALSE(manager->visible);
}

// The name entry says why it refuses a key or a name, under the field.
TEST_F(Manager, NameEntrySaysWhyANameIsRefused) {
    manager->AddName("Вася");
    auto [ax, ay] = std::pair{manager->addButton->position.x, manager->addButton->position.y};
    auto type = [&](const std::u16string& s) {
        for (char16_t c : s) {
            char16_t text[2] = {c, 0};
            in->SetCharText(text);
            Key(*manager, 'A');
        }
    };
    // The overflow case types one letter more than the field holds. With room = 10 that is 11
    // letters, and the hint comes from RefusalHint for kFull with 10.
    const int room = manager->nameEntry->textBox->maxChars;
    ASSERT_GE(room, 10) << "a name of 10 letters fits the field";
    struct Case {
        std::u16string typed;
        const char* hint;
    } cases[] = {
        {u"Анна", ""},
        {u" ", GAME::TheConfig().chTEXT_NAME_SPACE},
        {u"Анна  ", GAME::TheConfig().chTEXT_NAME_SPACE},
        {u"Ан/", GAME::TheConfig().chTEXT_NAME_SIGN},
        {u"Анна Мария", ""},
        {std::u16string(static_cast<size_t>(room) + 1, u'ы'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.size());
        Click(*manager, ax, ay);
        ASSERT_FALSE(manager->listMode);
        type(c.typed);
        const std::string want = c.hint ? c.hint : PAZZLE_PROFILE_MANAGER::RefusalHint(JTEXTBOX::kFull, room);
        EXPECT_EQ(manager->nameEntry->hint, want);
        // Escape between cases goes back to the list, so each case starts from a freshly opened
        // entry.
        Key(*manager, ZEM::VK::ESCAPE);
        ASSERT_TRUE(manager->listMode);
    }
    // A name that is there already keeps the entry open with the reason.
    Click(*manager, ax, ay);
    type(u"Вася");
    // A name that is already listed keeps the entry open, shows the taken hint and leaves the
    // typed text in place for editing.
    Key(*manager, ZEM::VK::RETURN);
    EXPECT_FALSE(manager->listMode);
    EXPECT_EQ(manager->nameEntry->hint, GAME::TheConfig().chTEXT_NAME_TAKEN);
    EXPECT_EQ(manager->nameEntry->textBox->text, u"Вася");
    // A single space inside a name is a name.
    type(u" Ли");
    Key(*manager, ZEM::VK::RETURN);
    EXPECT_TRUE(manager->listMode);
    EXPECT_EQ(Selected(), "Вася Ли");
    // The refusal hint for a full field states the limit, so it contains "10" for 10.
    EXPECT_NE(PAZZLE_PROFILE_MANAGER::RefusalHint(JTEXTBOX::kFull, 10).find("10"), std::string::npos);
}
