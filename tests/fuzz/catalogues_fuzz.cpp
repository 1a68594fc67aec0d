// The content catalogues as the start-up load reads them: the topic list, the task list and a
// topic's item catalogue (texts in that order), with the price rules applied and a match set
// up from the first task.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto parts = fuzz::Parts(data, size, 3);
    glim::test::FakeServices fake;
    fake.files.AddBuiltin("topics.json", parts[0]);
    fake.files.AddBuiltin("tasks.json", parts[1]);
    fake.files.AddBuiltin("topic_1.json", parts[2]);
    glim::RemoteConfigController remote(fake.services);
    glim::LoadDataController loader(fake.services);
    loader.Start();
    fake.http.Drain(1);
    if (!loader.taskData.tasks.empty()) {
        loader.task = loader.taskData.tasks.front();
        loader.SetTopicByTask();
    }
    loader.GetTopicData("topic_1.json");
    loader.SetPriceItemRate();
    return 0;
}
