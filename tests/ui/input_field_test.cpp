// Editing an input field with scripted touches and typing; the end-of-editing event.
#include "platform/ui/input_field.h"
#include "tests/ui/ui_fixture.h"

using eng::Key;

namespace {

// One input field whose end of editing is observed in two ways: a binding that sends "Name" to a
// MessageLog, and a listener in code that fills `ended`. Both should report the same text.
class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        engine.registry().Register<MessageLog>();
        receiver = engine.CreateObject("Consent");
        log = receiver->AddComponent<MessageLog>();
        canvas = MakeCanvas();
        fieldObject = MakeBox(canvas, "Name", {200, 100}, {300, 40});
        field = fieldObject->AddComponent<eng::InputField>();
        eng::UiBinding b;
        b.target = receiver;
        // No argument is set on the binding; the field passes its own text, so the log reads "Name
        // Ace".
        b.operation = "Name";
        field->onEndEdit.push_back(b);
        field->AddEndEditListener([this](std::string_view t) { ended.emplace_back(t); });
        elsewhere = MakeBox(canvas, "Elsewhere", {0, 400}, {100, 40});
        // Lays out the boxes, so that the first tap of a test can find them.
        Frame();
    }
    // An edit still open would end while the engine shuts down, after `ended` is gone.
    ~InputFieldTest() override { ui->SetEditedField(nullptr); }
    void Type(std::string_view text) {
        // Scripted text and keys are taken in by the next frame, so each helper runs one.
        input->ScriptText(text);
        Frame();
    }
    void Press(Key k) {
        input->ScriptKeyPress(k);
        Frame();
    }

    eng::GameObject* receiver = nullptr;
    MessageLog* log = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* fieldObject = nullptr;
    eng::GameObject* elsewhere = nullptr;
    eng::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingThenReturnEndsTheEditWithTheText) {
    Tap(*fieldObject);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui->editedField(), field);
    Type("Ac");
    Type("e");
    EXPECT_EQ(field->text, "Ace");
    // Text typed over several frames adds up without an event; the one event comes with Return.
    EXPECT_TRUE(ended.empty());
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Ace"});
    EXPECT_EQ(log->got, std::vector<std::string>{"Name Ace"});

    Type("more");  // not editing: ignored
    EXPECT_EQ(field->text, "Ace");
}

TEST_F(InputFieldTest, ATouchElsewhereEndsTheEditToo) {
    Tap(*fieldObject);
    Type("Tiger");
    Tap(*elsewhere);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Tiger"});
}

TEST_F(InputFieldTest, OnlyReturnSubmitsAndItDoesSoAfterTheEndOfEditing) {
    eng::UiBinding submit;
    submit.target = receiver;
    submit.operation = "Ping";
    field->onSubmit.push_back(submit);
    Tap(*fieldObject);
    Type("Tiger");
    Tap(*elsewhere);
    Tap(*fieldObject);
    Press(Key::Escape);
    // Two edits have ended, one by a touch elsewhere and one by Escape. Each sent "Name", neither
    // sent "Ping".
    EXPECT_EQ(log->got, (std::vector<std::string>{"Name Tiger", "Name Tiger"}));

    Tap(*fieldObject);
    Press(Key::Return);
    // The third edit ends with Return and adds "Name Tiger" first, then "Ping", so whoever handles
    // the submit already has the final text.
    EXPECT_EQ(log->got, (std::vector<std::string>{"Name Tiger", "Name Tiger", "Name Tiger", "Ping"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    field->characterLimit = 4;
    Tap(*fieldObject);
    Type("J\xC3\xBCrgen");  // Jürgen: only four characters fit
    // Four characters but five bytes, since ü takes two. Three backspaces remove g, r and the
    // whole ü; removing bytes would leave half a character after the J.
    EXPECT_EQ(field->text, "J\xC3\xBCrg");
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field->text, "J");
}

TEST_F(InputFieldTest, EscapePutsTheOldTextBackAndEndsTheEdit) {
    field->text = "Ace";
    Tap(*fieldObject);
    Type("Tiger");
    Press(Key::Escape);
    EXPECT_EQ(field->text, "Ace");
    // The end event still fires after Escape, and it carries the restored text, not what was
    // typed.
    EXPECT_EQ(ended, std::vector<std::string>{"Ace"});
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    Tap(*fieldObject);
    Type("Max");
    // The canvas is switched off, not the field itself, and no frame follows: the edit ends within
    // this call and keeps the typed text.
    canvas->SetActive(false);
    EXPECT_EQ(ended, std::vector<std::string>{"Max"});
    EXPECT_EQ(ui->editedField(), nullptr);
}

TEST_F(InputFieldTest, ANotInteractableFieldDoesNotEdit) {
    // A field that refuses input must not take the focus, or it would swallow what is typed next.
    field->interactable = false;
    Tap(*fieldObject);
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
