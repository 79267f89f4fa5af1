/*
 * Fetches two documents side by side and stores their contents, and the pictures they name, in the
 * hub. The first document settles the configuration, starts the row of promotion pictures and may
 * open the update popup; the second leads to the menu and exit ads. Each routine polls its request
 * once a frame, so the game runs on meanwhile. The hub and its configuration must exist before
 * on_start.
 */
#include "game/services/xml_reader.h"

#include <strings.h>

#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/documents.h"
#include "game/services/popups/exit_dialog.h"
#include "game/services/popups/promotions.h"
#include "platform/http.h"
#include "platform/log.h"

namespace holdover {
namespace {

// 256 << 10 is 262,144 bytes, and 4 << 20 below is 4,194,304.
constexpr http::Limits kDocumentLimits{.seconds = 15, .bytes = 256 << 10};
constexpr http::Limits kPictureLimits{.seconds = 20, .bytes = 4 << 20};
// A limit of its own besides the byte limit, because a small compressed file can unfold into a
// huge picture.
constexpr int kMostPixels = 2048 * 2048;

AdManager& hub() {
    return *AdManager::instance;
}

Ad_Configs& config() {
    return *hub().M_Ad_Configs;
}

// A picture on its way. It stays empty if the address, the transfer or the picture is not what it should be.
class Download {
public:
    explicit Download(const std::string& url) {
        if (strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0)
            request_ = http::Request(url, kPictureLimits);
    }

    bool done() const { return request_.done(); }
    // Empty both when the transfer failed and when the data could not be used; error tells the two
    // apart.
    Asset<Sprite> picture() const {
        return request_.failed() ? Asset<Sprite>() : Sprite::decode(request_.body(), kMostPixels);
    }
    std::string error() const { return request_.failed() ? request_.error() : "not a picture of a usable size"; }

private:
    http::Request request_;
};

}  // namespace

void XMLReader::describe(Fields& f) {
    f("IsEnableXMLDownloadSetup", IsEnableXMLDownloadSetup);
}

void XMLReader::on_start() {
    if (!IsEnableXMLDownloadSetup) return do_without_configuration();
    start(LoadAllCommonXML());
    start(LoadMenuAdXML());
}

void XMLReader::do_without_configuration() {
    // Set although nothing was downloaded: the flag says that the wait is over, not that a
    // document came.
    IsXmlDataLoaded = true;
    hub().SetInitialAdIndex();
}

Routine XMLReader::LoadAllCommonXML() {
    if (!AdManager::isWifi_OR_Data_Availble()) {
        log::info("Network Issue while Loading ALL XML");
        co_return do_without_configuration();
    }
    const http::Request request(hub().AllCommonUrl, kDocumentLimits);
    while (!request.done()) co_await next_frame();
    if (request.failed()) co_return do_without_configuration();
    // The fallback is not used here: a document that cannot be read through ends the routine, with
    // no pictures and no version check.
    if (!ReadAllCommonXmlData(request.body(), hub())) co_return;

    // The links come from the document just read, so this cannot start earlier.
    start(DownloadImg());
    IsXmlDataLoaded = true;
    log::info("---- liveVersion={}::localversion={}", config().LiveVersion, config().LocalVersion);
    if (is_newer_version(config().LiveVersion, config().LocalVersion)) UpdatePopHandler::Instance->Open();
}

Routine XMLReader::LoadMenuAdXML() {
    if (!AdManager::isWifi_OR_Data_Availble()) co_return log::info("Network Issue while Loading ALL XML 2");
    // Does not wait for the other document: the address is the one the configuration holds at this
    // moment.
    const http::Request request(config().MenuAdUrl, kDocumentLimits);
    while (!request.done()) co_await next_frame();
    if (request.failed() || !ReadMenuAdXmlData(request.body(), hub())) co_return;
    if (!config().MenuAdImgLink.empty()) start(LoadMenuAd());
    if (!config().ExitAdImgLink.empty()) start(LoadExitAd());
}

Routine XMLReader::LoadMenuAd() {
    const Download download(config().MenuAdImgLink);
    while (!download.done()) co_await next_frame();
    // Stored before the test, so a failed download also clears the picture the hub had.
    hub().MenuAdTexture = download.picture();
    if (!hub().MenuAdTexture) co_return log::info("menuAd not loaded={}", download.error());
    log::error("------------- MenuAdDownloaded ");
    MenuAdPage::instance->MenuAdImg->sprite = hub().MenuAdTexture;
}

Routine XMLReader::LoadExitAd() {
    const Download download(config().ExitAdImgLink);
    while (!download.done()) co_await next_frame();
    hub().ExitAdTexture = download.picture();
    if (!hub().ExitAdTexture) co_return log::info("LoadExitAd not loaded={}", download.error());
    // The popup gets no picture passed to it, so the hub's texture must be set before this call.
    ExitPopUp::instance->SetExitAdTexture();
}

// One at a time: the first picture, and then those that have a link.
Routine XMLReader::DownloadImg() {
    std::vector<Asset<Sprite>>& pictures = hub().MgImgList;
    // With 6 slots and 4 links this gives 4. With no links it gives 1, for the first picture, and
    // with no slots 0.
    const auto wanted = std::min(std::ssize(pictures), std::max<std::ptrdiff_t>(std::ssize(config().MgLinkToList), 1));
    while (NextMGIndex < wanted) {
        // Moves on before the download, so a picture that fails is not tried again and its slot
        // stays empty.
        const int position = NextMGIndex++;
        // An address that occurs twice is fetched once and its picture shared. This works because
        // the downloads run one after another, so an earlier twin is already in its slot.
        if (const int twin = IsFoundMGLink(position); twin >= 0) {
            pictures[position] = pictures[twin];
            continue;
        }
        const Download download(config().MgImgLinkList[position]);
        while (!download.done()) co_await next_frame();
        pictures[position] = download.picture();
    }
}

// The place of a picture that has come from the same address, or -1.
int XMLReader::IsFoundMGLink(int position) {
    const std::vector<std::string>& addresses = config().MgImgLinkList;
    // A twin whose download failed has no picture and does not count, so the address gets another
    // try for this position.
    for (int other = 0; other < std::ssize(addresses); ++other)
        if (other != position && addresses[other] == addresses[position] && hub().MgImgList[other]) return other;
    return -1;
}

}  // namespace holdover
