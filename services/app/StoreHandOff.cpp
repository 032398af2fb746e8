/*
 * Tracks product ids waiting for the store in one set guarded by one mutex: Purchase adds an id,
 * Finished removes it, and setting a service clears the set. Service calls are made on a copied
 * pointer after the lock is released, so a store that answers with Finished from inside Purchase
 * does not deadlock.
 */
#include "services/app/StoreHandOff.h"

StoreHandOff& StoreHandOff::Instance() {
  static StoreHandOff instance;
  return instance;
}

void StoreHandOff::SetService(std::shared_ptr<StoreService> service) {
  std::lock_guard<std::mutex> lock(mutex_);
  service_ = std::move(service);
  pending_.clear();
}

bool StoreHandOff::Purchase(const std::string& productId) {
  std::shared_ptr<StoreService> service;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The insert is both the test and the mark. It comes last, so a missing service or an empty id
    // leaves nothing pending.
    if (!service_ || productId.empty() || !pending_.insert(productId).second) return false;
    service = service_;
  }
  service->Purchase(productId);
  return true;
}

void StoreHandOff::Finished(const std::string& productId) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.erase(productId);
}

bool StoreHandOff::Pending(const std::string& productId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.count(productId) != 0;
}

std::optional<StoreProductInfo> StoreHandOff::GetProductByProductID(const std::string& productId) const {
  std::shared_ptr<StoreService> service;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    service = service_;
  }
  if (!service || productId.empty()) return std::nullopt;
  return service->Product(productId);
}
