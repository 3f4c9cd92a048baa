/*
 * Builds the ad canvas once and then makes it match the SDK's state. Ensure creates every panel
 * hidden and keeps references to the parts that change; Sync shows, hides, places and fills them
 * from what the SDK reports, and does nothing until the canvas exists. Taps do not come back
 * through this class: the buttons call AdOverlayControls on the canvas root, which changes the
 * SDK, and the next Sync shows the result. Sync also reserves the screen edges the views cover, so
 * the rest of the interface can avoid them.
 */
#include "kits/adsdk/AdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/adsdk/AdOverlayControls.h"
#include "kits/adsdk/AdSdk.h"

namespace adsdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Sizes in canvas units of a 1280 x 720 layout.
constexpr Vector2 kBannerSize{640.0f, 100.0f};
// The MREC's label spells out these numbers as text, so change both together.
constexpr Vector2 kMRecSize{300.0f, 250.0f};

// Reuses a RectTransform that is already there, so it can be called again to move an object. With
// equal anchors, size is the real size; with anchors apart, it is added to the span between them.
engine::RectTransform* Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

GameObject* Child(engine::World& world, GameObject& parent, const char* name) {
    return world.CreateGameObject(name, &parent.transform());
}

GameObject* Stretched(engine::World& world, GameObject& parent, const char* name,
                      float inset = 0.0f) {
    GameObject* child = Child(world, parent, name);
    // The anchors span the whole parent, so the size is a difference from the parent's: an inset
    // of 24 gives -48 on each axis, 24 units off each side.
    Place(*child, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return child;
}

engine::Image* Fill(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The label takes no raycasts, so a tap on the words reaches the button beneath, and rich text is
// off so that markup in the text shows as it is written.
engine::Text* Label(GameObject& object, std::string text, int fontSize,
                    engine::TextAnchor alignment) {
    auto* label = object.AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = {1, 1, 1, 1};
    label->raycastTarget = false;
    label->supportRichText = false;
    return label;
}

// A button on `object` that calls a method of the canvas's controls.
void Tap(GameObject& object, GameObject& controls, const char* method) {
    auto* button = object.AddComponent<engine::Button>();
    engine::PersistentCall call;
    call.target = &controls;
    // The call is resolved by name: the method must be registered by AdOverlayControls, and the
    // compiler does not notice a misspelt or renamed one.
    call.method = std::string("AdOverlayControls.") + method;
    button->onClick.AddPersistentCall(call);
}

// Anchors run from 0 to 1 with y pointing up, so the top row has y = 1.
Vector2 AnchorOf(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdViewPosition::TopCenter:
            return {0.5f, 1.0f};
        case AdViewPosition::TopRight:
            return {1.0f, 1.0f};
        case AdViewPosition::CenterLeft:
            return {0.0f, 0.5f};
        case AdViewPosition::Centered:
            return {0.5f, 0.5f};
        case AdViewPosition::CenterRight:
            return {1.0f, 0.5f};
        case AdViewPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdViewPosition::BottomCenter:
            return {0.5f, 0.0f};
        case AdViewPosition::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum; it is then treated as centred.
    return {0.5f, 0.5f};
}

// Sync calls this again and again, so SetActive runs only on a real change. An empty or destroyed
// reference is skipped.
void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The first created view of a format that is on screen with an ad in it.
const AdUnit* ShownView(const AdSdk& sdk, AdFormat format) {
    for (const AdUnit& unit : sdk.units()) {
        // A view that was created and made visible but has had no fill stays hidden. The pointer
        // returned leads into the SDK's own list, so use it at once and do not keep it.
        if (unit.format == format && unit.created && unit.visible && unit.fills > 0) return &unit;
    }
    return nullptr;
}

void PlaceView(GameObject& view, const AdUnit& unit, Vector2 size) {
    const Vector2 anchor = AnchorOf(unit.position);
    // A view centred at the top or bottom spans the screen's width on its background.
    if (unit.position == AdViewPosition::TopCenter ||
        unit.position == AdViewPosition::BottomCenter) {
        // For BottomCenter the anchor is (0.5, 0): the rect runs from x = 0 to x = 1 along the
        // bottom edge, and the zero width adds nothing to that span.
        Place(view, {0.0f, anchor.y}, {1.0f, anchor.y}, anchor, {0, 0}, {0.0f, size.y});
    } else {
        // Using the anchor as pivot too puts the view's own corner or edge on the matching one of
        // the screen, so no offset is needed.
        Place(view, anchor, anchor, anchor, {0, 0}, size);
    }
}

const char* TitleOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Test rewarded ad";
        case AdFormat::RewardedInterstitial:
            return "Test rewarded interstitial ad";
        default:
            return "Test interstitial ad";
    }
}

}  // namespace

void AdOverlay::Ensure() {
    // The reference goes empty when the canvas is destroyed, and the code below then builds
    // everything anew and replaces the old references.
    if (mRoot) return;
    GameObject* root = mWorld.CreateGameObject(kCanvasName);
    mWorld.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The views sit at the real edges; the game's screens keep out of what they cover.
    canvas->fitsSafeArea = false;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Halfway between matching the width and matching the height, so neither alone sets the scale.
    scaler->matchWidthOrHeight = 0.5f;
    // Has to sit on the root, since every Tap below names the root as its target.
    root->AddComponent<AdOverlayControls>();
    mRoot = root;

    GameObject* banner = Child(mWorld, *root, "Banner");
    Place(*banner, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBannerSize.y});
    // Clear until Sync gives it the unit's background colour. The strip carries the button, and
    // the creative inside takes no raycasts, so taps land on the strip.
    Fill(*banner, {0, 0, 0, 0});
    Tap(*banner, *root, "ClickBanner");
    GameObject* bannerAd = Child(mWorld, *banner, "Creative");
    Place(*bannerAd, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kBannerSize);
    Fill(*bannerAd, {0.95f, 0.77f, 0.2f, 1.0f})->raycastTarget = false;
    // Label makes its text white; this one is darkened to be readable on the yellow creative.
    Label(*Stretched(mWorld, *bannerAd, "Label"), "Test banner ad", 30,
          engine::TextAnchor::MiddleCenter)
        ->color = {0.1f, 0.1f, 0.1f, 1.0f};
    banner->SetActive(false);
    mBanner = banner;

    GameObject* mrec = Child(mWorld, *root, "MRec");
    Place(*mrec, {1, 0}, {1, 0}, {1, 0}, {0, 0}, kMRecSize);
    Fill(*mrec, {0.2f, 0.45f, 0.75f, 1.0f});
    Tap(*mrec, *root, "ClickMRec");
    Label(*Stretched(mWorld, *mrec, "Label"), "Test MREC ad\n300 x 250", 28,
          engine::TextAnchor::MiddleCenter);
    mrec->SetActive(false);
    mMRec = mrec;

    // Covers the whole screen and catches every touch: the game waits behind it.
    GameObject* full = Stretched(mWorld, *root, "FullScreenAd");
    Fill(*full, {0.06f, 0.06f, 0.09f, 1.0f});
    Tap(*full, *root, "ClickAd");
    GameObject* title = Child(mWorld, *full, "Title");
    Place(*title, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 80});
    mTitle = Label(*title, "", 48, engine::TextAnchor::MiddleCenter);
    GameObject* countdown = Child(mWorld, *full, "Countdown");
    Place(*countdown, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -30}, {0, 60});
    mCountdown = Label(*countdown, "", 32, engine::TextAnchor::MiddleCenter);
    GameObject* close = Child(mWorld, *full, "Close");
    // Anchored and pivoted at the top right corner, so the negative offsets move it 24 units
    // inwards.
    Place(*close, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {72, 72});
    Fill(*close, {0.35f, 0.35f, 0.38f, 1.0f});
    Tap(*close, *root, "CloseAd");
    Label(*Stretched(mWorld, *close, "Label"), "X", 40, engine::TextAnchor::MiddleCenter);
    full->SetActive(false);
    mFullScreen = full;

    GameObject* debugger = Child(mWorld, *root, "MediationDebugger");
    Place(*debugger, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 620});
    Fill(*debugger, {0.1f, 0.1f, 0.13f, 0.96f});
    GameObject* lines = Stretched(mWorld, *debugger, "Lines", 24.0f);
    // Replaces the even inset to make room for the button below. In the 620-high panel the text is
    // 512 high and sits 30 above centre, leaving 24 above and 84 below; the Close button ends at
    // 16 + 56 = 72.
    Place(*lines, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 30}, {-48, -108});
    mDebuggerLines = Label(*lines, "", 22, engine::TextAnchor::UpperLeft);
    GameObject* done = Child(mWorld, *debugger, "Close");
    Place(*done, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {200, 56});
    Fill(*done, {0.35f, 0.35f, 0.38f, 1.0f});
    Tap(*done, *root, "CloseMediationDebugger");
    Label(*Stretched(mWorld, *done, "Label"), "Close", 28, engine::TextAnchor::MiddleCenter);
    debugger->SetActive(false);
    mDebugger = debugger;
}

void AdOverlay::ReserveViewAreas() {
    // Starts from zero on each call, so a view that was hidden or moved gives back the edge it
    // held.
    engine::ScreenInsets insets;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (const engine::Ref<GameObject>& view : {mBanner, mMRec}) {
        if (!view || !view->activeInHierarchy()) continue;
        engine::Rect r = engine::RectTransform::FrameOf(*view).ToPixels();
        // Tested first, because a full-width strip also touches the left and right edges. The half
        // pixel absorbs rounding from the canvas scale.
        if (r.width >= width - 0.5f) {
            // A strip across the screen: at the top or at the bottom.
            if (r.center().y > height / 2) insets.top = std::max(insets.top, height - r.yMin());
            else insets.bottom = std::max(insets.bottom, r.yMax());
        } else if (r.xMax() >= width - 0.5f) {
            // A view in a corner reserves a column at its side, not a row: an MREC from x = 980 to
            // 1280 reserves 300 on the right.
            insets.right = std::max(insets.right, width - r.xMin());
        } else if (r.xMin() <= 0.5f) {
            insets.left = std::max(insets.left, r.xMax());
        }
        // A view in the middle of the screen reserves nothing: no strip would clear it.
    }
    // Written only when something changed, so an unchanged layout does not set the screen's insets
    // again.
    if (!(insets == engine::Screen::reserved())) engine::Screen::SetReserved(insets);
}

void AdOverlay::Sync(const AdSdk& sdk) {
    if (!mRoot) return;

    const AdUnit* banner = ShownView(sdk, AdFormat::Banner);
    Show(mBanner, banner != nullptr);
    if (banner && mBanner) {
        // Placed anew on each Sync, so a changed position takes effect without rebuilding the
        // canvas.
        PlaceView(*mBanner, *banner, kBannerSize);
        if (auto* image = mBanner->GetComponent<engine::Image>()) {
            image->color = {banner->background.r, banner->background.g, banner->background.b,
                            banner->background.a};
        }
    }
    const AdUnit* mrec = ShownView(sdk, AdFormat::MRec);
    Show(mMRec, mrec != nullptr);
    if (mrec && mMRec) PlaceView(*mMRec, *mrec, kMRecSize);

    // Must come after both views are shown and placed, because it measures their frames as they
    // are now.
    ReserveViewAreas();

    const auto& showing = sdk.showingAd();
    Show(mFullScreen, showing.has_value());
    if (showing && mTitle && mCountdown) {
        mTitle->text = TitleOf(showing->format);
        const double left = showing->endsAt - sdk.now();
        // True for both rewarded formats, which promise a reward and not just an end.
        const bool rewarded = showing->format != AdFormat::Interstitial;
        // Has to be caught before the cast below: converting infinity or NaN to int is undefined.
        if (!std::isfinite(left)) {
            mCountdown->text = "Closing...";
        } else {
            // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up. A
            // late frame is held at 0.
            const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
            mCountdown->text = rewarded ? fmt::format("Reward in {} s", seconds)
                                        : fmt::format("Ad ends in {} s", seconds);
        }
    }

    Show(mDebugger, sdk.mediationDebuggerShowing());
    // The lines are gathered only while the panel is open, and afresh on each Sync.
    if (sdk.mediationDebuggerShowing() && mDebuggerLines) {
        std::string text;
        for (const std::string& line : sdk.MediationDebuggerLines()) text += line + "\n";
        mDebuggerLines->text = std::move(text);
    }
}

}  // namespace adsdk
