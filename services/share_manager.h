// ShareManager: the share, mail and rate buttons. ShareApp captures the drawn screen at the end
// of the frame, writes it as "sharedimg.png" into the temporary cache folder (replacing the last
// one), and opens the share sheet with the invitation text and the store link.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class ShareManager : public eng::Behaviour {
public:
    ENG_COMPONENT(ShareManager)
    static void Describe(eng::ClassBuilder<ShareManager>& c) {
        c.Field("shareText", &ShareManager::shareText);
        c.Field("emailAddress", &ShareManager::emailAddress);
        c.Field("emailSubject", &ShareManager::emailSubject);
        c.Field("emailBody", &ShareManager::emailBody);
        c.Receiver("ShareApp", &ShareManager::ShareApp);
        c.Receiver("SendMail", &ShareManager::SendMail);
        c.Receiver("OpenRateURL", &ShareManager::OpenRateURL);
        c.Receiver("ToggleSound", &ShareManager::ToggleSound);
    }

    std::string shareText = "If you like our game, then kindly support us by sharing.";
    std::string emailAddress;
    std::string emailSubject;
    std::string emailBody;

    static constexpr const char* kImageName = "sharedimg.png";

    void ShareApp();
    void SendMail();
    void OpenRateURL();
    void ToggleSound() {}

    /// "mailto:" address "?subject=" subject "&body=" body, as they are.
    std::string MailLink() const;
    /// shareText, a line break, the ad manager's RateLink.
    std::string Message() const;

private:
    eng::Routine TakeScreenshotAndShare();
};
