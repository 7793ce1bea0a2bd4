/*
 * Turns the component's text fields and the ad manager's store link into requests to the platform.
 * Mail and rate go out at once as links. Sharing runs as a routine across the frame's end, and the
 * sheet opens only after the picture is on disk.
 */
#include "services/share_manager.h"

#include <filesystem>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/render_module.h"
#include "platform/services/link_opener.h"
#include "platform/services/share_sheet.h"
#include "services/ad_manager.h"

std::string ShareManager::MailLink() const {
    return "mailto:" + emailAddress + "?subject=" + emailSubject + "&body=" + emailBody;
}

std::string ShareManager::Message() const {
    AdManager* ads = AdManager::Instance();
    // Without an ad manager the text still ends in the line break, with no link after it.
    return shareText + "\n" + (ads ? ads->RateLink : std::string());
}

void ShareManager::ShareApp() { StartRoutine(TakeScreenshotAndShare()); }

void ShareManager::SendMail() { eng::OpenLink(engine(), MailLink()); }

void ShareManager::OpenRateURL() {
    if (AdManager* ads = AdManager::Instance()) eng::OpenLink(engine(), ads->RateLink);
}

eng::Routine ShareManager::TakeScreenshotAndShare() {
    co_await eng::EndOfFrame();  // the frame is completely drawn
    eng::Image image;
    auto* render = engine().Get<eng::RenderModule>();
    if (render) render->ReadScreenPixels(image);  // without a GPU: the screen's size, black
    else image.Resize(eng::ScreenWidth(engine()), eng::ScreenHeight(engine()));
    std::vector<uint8_t> png;
    std::string folder = eng::TemporaryCachePath(engine());
    std::string path = (std::filesystem::path(folder) / kImageName).string();
    std::string error;
    // The checks run left to right, so an empty folder stops before anything is encoded or
    // written. Only the write fills error, so the warning carries no reason for the first two
    // failures.
    if (folder.empty() || !eng::EncodePng(image, png) || !eng::WriteFileBytes(path, png, error)) {
        log().Warn("share: cannot write {}{}{}", path, error.empty() ? "" : ": ", error);
        co_return;
    }
    std::string message = Message();
    log().Info("Share Message: {}", message);
    if (auto* sheet = engine().Get<eng::ShareSheet>()) sheet->Share(path, eng::ProductName(), message);
}
