// Web links: the rating link downloaded once at start-up, the five fixed pages, and the rating prompt
// shown on leaving a match. Every address goes to the engine's opener, which opens only plain http and
// https addresses and never through a shell; the downloaded ones are no exception.
#include "content/vocabulary/names.h"
#include "content/vocabulary/web_addresses.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/webrequest.h"
#include "game/match/game_controller.h"
#include "game/screens/zoom_popup.h"

namespace feltline {

namespace {
constexpr int kRatingFromLaunch = 3;  // the prompt is offered from this launch on

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

// The first step runs inside StartCoroutine, so the built-in link is in place before any input.
eng::Routine GameController::FetchLink() {
    const web::Addresses& addresses = web::CurrentAddresses();
    linkUrl = addresses.builtInLink;
    linkRequest = std::make_shared<eng::WebRequest>(addresses.linkText);
    co_yield linkRequest;
    // Kept as it came: a text file's trailing newline is dropped only when the link is opened.
    if (linkRequest->error().empty() && !eng::Strings::IsBlank(linkRequest->text())) linkUrl = linkRequest->text();
    else if (linkRequest->error().empty())
        eng::Log::Info("rating link: the downloaded text is blank; the built-in link stays");
}

void GameController::OpenWebAddress(std::string_view address) {
    size_t begin = 0, end = address.size();
    while (begin < end && IsAsciiSpace(address[begin])) ++begin;
    while (end > begin && IsAsciiSpace(address[end - 1])) --end;
    if (begin == end) {
        eng::Log::Info("open link: no address to open");
        return;
    }
    eng::Application::OpenURL(std::string(address.substr(begin, end - begin)));
}

void GameController::OpenLinkA() { OpenWebAddress(web::CurrentAddresses().pages[0]); }
void GameController::OpenLinkB() { OpenWebAddress(web::CurrentAddresses().pages[1]); }
void GameController::OpenLinkC() { OpenWebAddress(web::CurrentAddresses().pages[2]); }
void GameController::OpenLinkD() { OpenWebAddress(web::CurrentAddresses().pages[3]); }
void GameController::OpenLinkE() { OpenWebAddress(web::CurrentAddresses().pages[4]); }

// Whatever is current: the built-in link until a download replaces it.
void GameController::OpenDownloadedLink() { OpenWebAddress(linkUrl); }

// Once per run, from the third launch on, until the player has rated.
void GameController::MaybeAskForRating() {
    if (launchCount < kRatingFromLaunch || ratingOffered || eng::PlayerPrefs::HasKey(names::prefs::kRated)) return;
    ratingOffered = true;
    ratingPopup->Show();
}

void GameController::RateGame() {
    ratingPopup->target = 0.f;  // shrinks away as the popup's own hiding does
    WritePreferences([] { eng::PlayerPrefs::SetInt(names::prefs::kRated, 1); });
    OpenWebAddress(linkUrl);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OpenLinkA", &GameController::OpenLinkA);
    type.Method("OpenLinkB", &GameController::OpenLinkB);
    type.Method("OpenLinkC", &GameController::OpenLinkC);
    type.Method("OpenLinkD", &GameController::OpenLinkD);
    type.Method("OpenLinkE", &GameController::OpenLinkE);
    type.Method("OpenDownloadedLink", &GameController::OpenDownloadedLink);
    type.Method("RateGame", &GameController::RateGame);
}

}  // namespace feltline
