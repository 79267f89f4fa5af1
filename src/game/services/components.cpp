#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/services/ad_configs.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_network_controller.h"
#include "game/services/ad_wrapper.h"
#include "game/services/fill_bars.h"
#include "game/services/remote_config.h"
#include "game/services/start_up.h"
#include "game/services/toast.h"

namespace holdover {

void register_service_components() {
    registry::add<Ad_Configs>("Ad_Configs");
    registry::add<AD_Wrapper>("AD_Wrapper");
    registry::add<AdManager>("AdManager");
    registry::add<AdNetworkController>("AdNetworkController");
    registry::add<DontDestroyOnLoad>("DontDestroyOnLoad");
    registry::add<FakeLoading>("FakeLoading");
    registry::add<FullScreenController>("FullScreenController");
    registry::add<ImageFillControllernew>("ImageFillControllernew");
    registry::add<MainThreadDispatcher>("MainThreadDispatcher");
    registry::add<NotificationHandler>("NotificationHandler");
    registry::add<RemoteConfigHandler>("RemoteConfigHandler");
    registry::add<ToastHandler>("ToastHandler");
}

}  // namespace holdover
