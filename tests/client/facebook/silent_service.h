/*
 * Implements the service interface with empty bodies, so a callback handed to it is dropped
 * uncalled and the code waiting for it stays in its waiting state.
 */
#pragma once
// A social network that takes every call and never answers; tests override what they need.

#include "client/facebook/facebook_service.h"

namespace brellum::test {

struct SilentFacebookService : client::facebook::IFacebookService {
    void setup(std::string, std::string, std::string, std::string) override {}
    void init(SessionCallback) override {}
    void login(SessionCallback, const std::vector<std::string>&) override {}
    void logout(std::function<void(bool)>) override {}
    void getUserInfo(RecordCallback) override {}
    void getPermissions(ListCallback) override {}
    void createPlayAction(RecordCallback, std::int64_t, std::int64_t) override {}
    void deletePlayAction(const std::string&) override {}
    void sendImage(RecordCallback, std::string, const std::string&, const std::string&) override {}
    // Even silence needs a value here, the one method that returns something: an empty address.
    std::string getImageUrl(const std::string&) const override { return {}; }
    void cancelLogins() override {}
};

} // namespace brellum::test
