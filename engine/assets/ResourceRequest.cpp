/*
 * Holds the result of one load: Complete stores the asset, which may be null, then marks it done.
 */
#include "engine/assets/ResourceRequest.h"

namespace engine {

ResourceRequest::ResourceRequest(std::string path) : path_(std::move(path)) {}

void ResourceRequest::Complete(std::shared_ptr<Object> asset)
{
    asset_ = std::move(asset);
    done_ = true;
}

} // namespace engine
