// The consent and name panels, and buying paint in the garage.
#include <sys/wait.h>
#include <unistd.h>

#include "frontend/color_loader.h"
#include "frontend/color_picker.h"
#include "frontend/garage_shop.h"
#include "frontend/gdpr_script.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "state/saved_keys.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

// Checks the first-run panels and the paint shop mainly by what they leave in the preferences
// store, along with panel visibility, field text and the material on a tank plate. Components that
// read their fields on creation are built on an inactive object, wired up and only then activated,
// because activation runs their start-up code. Two tests open a second store on the same file, so
// they see just what has reached the disk.
class ConsentTest : public FrontEndTest {
protected:
    GDPRScript* MakeConsent() {
        eng::GameObject* o = Make("Consent", nullptr, false);
        auto* consent = o->AddComponent<GDPRScript>();
        consent->PrivacyPanel = Make("PrivacyPanel");
        // Hidden from the start, so finding it active later proves that the component opened it.
        consent->LoadingPanel = Make("LoadingPanel", nullptr, false);
        consent->playerName = Make("Field")->AddComponent<eng::InputField>();
        o->SetActive(true);
        Frame();
        return consent;
    }
};

TEST_F(ConsentTest, AcceptedConsentIsOnDiskEvenWhenTheProcessDiesRightAfter) {
    // The child works on its own copy of the fixture's memory, so the preferences file is the one
    // way its saved values can reach the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GDPRScript* consent = MakeConsent();
        consent->AcceptGdprButton();
        // A failed expectation in the child would not count in the parent's results, so the state
        // of the loading panel travels in the exit code: 0 when it is open, 3 when it is not.
        _exit(consent->LoadingPanel->activeSelf() ? 0 : 3);  // no destructors, no flush on the way out
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Must come before the exit code is read, which has no meaning for a child ended by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    eng::Logger log;
    eng::PreferencesStore onDisk(prefsPath(), log);
    EXPECT_EQ(onDisk.GetInt(SavedKeys::GDPRPenal), 1);
    EXPECT_EQ(onDisk.GetInt(SavedKeys::AdmobGdpr), 1);
    // A missing key and a stored 0 could read alike, so presence is checked apart from the value.
    EXPECT_TRUE(onDisk.HasKey(SavedKeys::Welcomegift));
    EXPECT_EQ(onDisk.GetInt(SavedKeys::Welcomegift), 0);
}

TEST_F(ConsentTest, SecondLaunchSkipsThePanelBeforeTheFirstFrame) {
    prefs->SetInt(SavedKeys::GDPRPenal, 1);
    eng::GameObject* o = Make("Consent", nullptr, false);
    auto* consent = o->AddComponent<GDPRScript>();
    consent->PrivacyPanel = Make("PrivacyPanel");
    consent->LoadingPanel = Make("LoadingPanel", nullptr, false);
    o->SetActive(true);  // creation, no frame yet
    EXPECT_FALSE(consent->PrivacyPanel->activeSelf());
    EXPECT_TRUE(consent->LoadingPanel->activeSelf());
}

TEST_F(ConsentTest, TheTypedNameIsSavedAtTheEndOfEditingAndShownAgainAfterAccepting) {
    GDPRScript* consent = MakeConsent();
    eng::InputField* field = consent->playerName.get();
    field->Focus();
    field->Type("Ace", false, false, false);
    field->EndEdit();
    EXPECT_EQ(prefs->GetString(SavedKeys::PlayerName), "Ace");
    // Emptied so that the name can only come back from the store when consent is accepted.
    field->text.clear();
    consent->AcceptGdprButton();
    EXPECT_EQ(field->text, "Ace");
}

TEST_F(ConsentTest, SaveNameHidesTheNamePanelForGoodWithoutTouchingTheName) {
    prefs->SetString(SavedKeys::PlayerName, "Ace");
    // Both passes share one store, so the second acts as a later launch: the key written by
    // SaveName keeps the new panel hidden from its creation on.
    for (int launch = 0; launch < 2; ++launch) {
        eng::GameObject* o = Make("Name", nullptr, false);
        auto* name = o->AddComponent<PlayerName>();
        name->NamePanal = Make("NamePanel");
        name->PlayerNam = Make("Field")->AddComponent<eng::InputField>();
        // Differs from the stored name on purpose: SaveName logs this text but must leave "Ace" in
        // the store.
        name->PlayerNam->text = "Other";
        o->SetActive(true);
        EXPECT_EQ(name->NamePanal->activeSelf(), launch == 0);
        if (launch == 0) name->SaveName();
        EXPECT_FALSE(name->NamePanal->activeSelf());
    }
    EXPECT_EQ(prefs->GetInt(SavedKeys::Name), 1);
    EXPECT_EQ(prefs->GetString(SavedKeys::PlayerName), "Ace");
    EXPECT_TRUE(engine.log().CapturedContains("Player Name is;Other"));
}

// One tank with a single plate and a shop that paints it. The tank is activated before the picker
// copies the loader's colours, and the closing frame lets the shop start before a test buys
// anything.
class GarageTest : public FrontEndTest {
protected:
    GarageTest() {
        tank = Make("Tank", nullptr, false);
        tank->SetTag("Player");
        plate = Make("Plate", tank)->AddComponent<eng::MeshRenderer>();
        plate->textureName = "camo";
        loader = tank->AddComponent<ColorLoader>();
        tank->SetActive(true);
        eng::GameObject* o = Make("Garage");
        auto* picker = o->AddComponent<ColorPicker>();
        // With the same palette on both sides, a colour index means the same paint to the shop and
        // to the checks against loader->Colors.
        picker->Colors = loader->Colors;
        shop = o->AddComponent<GarageShop>();
        shop->picker = picker;
        shop->colorNames = {"OLIVE", "SAND", "ARCTIC", "NAVY", "CRIMSON"};
        // Prices pair with names by index: entry 4 is CRIMSON at 800, and entry 0 is free because
        // the tank comes with it.
        shop->colorPrices = {0, 300, 400, 500, 800};
        shop->patternNames = {"WOODLAND", "PLAIN"};
        shop->patternPrices = {0, 200};
        shop->messageLabel = Make("Message")->AddComponent<eng::Label>();
        Frame();
    }
    eng::GameObject* tank = nullptr;
    eng::MeshRenderer* plate = nullptr;
    ColorLoader* loader = nullptr;
    GarageShop* shop = nullptr;
};

TEST_F(GarageTest, APurchaseWithTooFewCoinsIsRefusedAndNothingIsSpent) {
    // One coin short of the 800 asked, the tightest case that must still be refused.
    prefs->SetInt(SavedKeys::Coins, 799);
    eng::Color before = plate->material().color;
    shop->BuyColor(4);
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 799);
    EXPECT_FALSE(prefs->HasKey("OwnedColor4"));
    EXPECT_FALSE(prefs->HasKey("CarColor0"));
    EXPECT_EQ(plate->material().color, before);
    EXPECT_EQ(shop->messageLabel->text, "CRIMSON costs 800 coins - you have 799");
}

TEST_F(GarageTest, ABoughtColourIsPaidOnceSavedAndPainted) {
    prefs->SetInt(SavedKeys::Coins, 1000);
    shop->BuyColor(4);
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 200);
    EXPECT_EQ(prefs->GetInt("OwnedColor4"), 1);
    EXPECT_EQ(prefs->GetInt("CarColor0"), 4);
    EXPECT_EQ(plate->material().color, loader->Colors[4]);
    shop->BuyColor(0);  // what the tank came with: free
    shop->BuyColor(4);  // owned: fitted again without paying
    // The remaining 200 could not pay 800 again, so a shop that ignored ownership would refuse and
    // leave CarColor0 at 0.
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 200);
    EXPECT_EQ(prefs->GetInt("CarColor0"), 4);
}

TEST_F(GarageTest, EachSwatchSaysItsPriceOwnedOrFittedAndTheFittedOneIsSelected) {
    // The buttons arrive after the shop has started and cover three of its five colours, so the
    // captions have to be refreshed later than start-up.
    for (int i = 0; i < 3; ++i)
        shop->colorButtons.emplace_back(Make(("Swatch" + std::to_string(i)).c_str())->AddComponent<eng::Button>());
    prefs->SetInt(SavedKeys::Coins, 1000);
    shop->BuyColor(1);
    shop->BuyColor(2);
    // The two purchases took 300 and 400 and left 300; this call only moves FITTED back to SAND.
    shop->BuyColor(1);  // owned: fitted again
    Frame();
    const char* captions[] = {"OLIVE\nOWNED", "SAND\nFITTED", "ARCTIC\nOWNED"};
    for (int i = 0; i < 3; ++i) {
        const eng::Button* b = shop->colorButtons[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->selected, i == 1) << b->text;
        EXPECT_EQ(b->text, captions[i]);
    }
}

TEST_F(GarageTest, ABoughtPatternIsSavedForTheVehicle) {
    prefs->SetInt(SavedKeys::Coins, 250);
    // The vehicle number ends the key of the fitted paint, so this purchase goes to CarPattern1;
    // in OwnedColor4 the number is the colour's instead.
    prefs->SetInt(SavedKeys::CarID, 1);
    shop->BuyPattern(1);
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 50);
    EXPECT_EQ(prefs->GetInt("CarPattern1"), 1);
    EXPECT_EQ(plate->material().texture, nullptr) << "plain paint has no pattern";
}

TEST_F(GarageTest, APurchaseIsOnDiskAtOnceWithoutWaitingForAFlush) {
    prefs->SetInt(SavedKeys::Coins, 1500);
    shop->BuyColor(4);
    shop->BuyPattern(1);
    eng::Logger log;
    eng::PreferencesStore onDisk(prefsPath(), log);
    // 1500 less 800 and 200 leaves 500. Balance, ownership and fitted paint must all be in the
    // file, or a crash could take the coins without giving the paint.
    EXPECT_EQ(onDisk.GetInt(SavedKeys::Coins), 500);
    EXPECT_EQ(onDisk.GetInt("OwnedColor4"), 1);
    EXPECT_EQ(onDisk.GetInt("CarColor0"), 4);
    EXPECT_EQ(onDisk.GetInt("OwnedPattern1"), 1);
    EXPECT_EQ(onDisk.GetInt("CarPattern0"), 1);
}

}  // namespace
