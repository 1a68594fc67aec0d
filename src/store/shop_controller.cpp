#include "store/shop_controller.h"

namespace glim {

ShopController* ShopController::instance = nullptr;

}  // namespace glim
