/*
 * Runs whole downloads through the shared file store against a local demo server, with simulated
 * alerts and network states. A test hands the store an attachment and two callbacks, answers the
 * alert if there is one, then calls settle() to let the transfer finish. It then compares four
 * outcomes: the files on disk, what the caller heard, the alert or progress view on screen, and
 * the click reports the gateway recorded. What is checked before settle() is the state the store
 * reaches synchronously. The store, the network status and the recorder outlast a single download,
 * so tests with several passes clean up or count differences.
 */
#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <filesystem>

#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/UserDefault.h"
#include "app/session/files/KibFileManager.h"
#include "app/support/GatewayFixture.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using platform::FileManager;
using platform::net::NetworkStatus;
using platform::net::Reachability;
namespace fs = std::filesystem;

// Also the name of a file the demo server offers, so a download by this id brings back the bytes
// of kDemoPlan.
constexpr const char* kResourceId = "plan.pdf";
const fs::path kDemoPlan = platform::ProgramTree::path("/demo/data/files/plan.pdf");

// What the caller of a download heard.
struct Heard {
    std::vector<std::string> successes;
    std::vector<std::string> errors;
    // The returned callbacks hold a pointer to this object, so it has to outlive the download they
    // are handed to.
    KibFileManager::Completion completion() {
        return [this](const std::string& text) { successes.push_back(text); };
    }
    KibFileManager::ErrorBlock failure() {
        return [this](const OrvRequestError& error) {
            // An error without a message is still recorded, as an empty text, so the number of
            // errors stays right.
            errors.push_back(error.message().value_or(""));
        };
    }
};

class KibFileManagerDownloadTest : public gateway::test::GatewayFixture {
  protected:
    // The server and the user have to be in place before a test starts a download, and the visible
    // window gives alerts and the progress view somewhere to appear.
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        signInAs("10001");
        window = std::make_shared<platform::Window>();
        window->setRootViewController(std::make_shared<platform::ViewController>());
        window->makeKeyAndVisible();
        settle();
    }

    // Two separate records of the user are kept in step: the stored user id, from which the file
    // store derives its folders, and the gateway session.
    void signInAs(const std::string& userId) {
        UserDefault::sharedUser()->setUserId(userId);
        signIn(userId);
    }
    std::shared_ptr<KibFileManager> store() { return KibFileManager::sharedInstence(); }
    // Valid only while a usable user is signed in, because the path is dereferenced without a
    // check. It is worked out anew on each call, so it follows a change of user.
    fs::path documentFolder() { return fs::path(*store()->documentPath()); }

    // An empty address means the demo file. A test of a failing download passes its own address
    // and keeps the same resource id, so the target file name does not change.
    std::shared_ptr<KibAttachment> document(const std::string& fileName,
                                            const std::string& url = "") {
        auto made = std::make_shared<KibAttachment>();
        made->setAttachmentType("doc");
        made->setResourceId(kResourceId);
        made->setFileName(fileName);
        made->setAttachmentUrl(url.empty() ? demo().resourceProxy().downloadUrl(kResourceId) : url);
        return made;
    }
    // Every entry of the user's document folder, hidden ones included.
    std::vector<std::string> documentEntries() {
        auto names = FileManager::contentsOfDirectory(documentFolder());
        // A folder that cannot be listed counts as empty.
        return names ? *names : std::vector<std::string>{};
    }
    // Counts since the recorder began, not per download.
    std::size_t clickReports() {
        return gateway().recorder().callsOf("kib.v2.topic.attclick").size();
    }
    std::string alertTitle() {
        auto* alert = driver.topAlert();
        // With no alert on screen this gives an empty text, so a comparison fails cleanly instead
        // of dereferencing null.
        return alert ? alert->alertTitle() : "";
    }

    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
    Heard heard;
};

TEST_F(KibFileManagerDownloadTest, OverWiFiTheDocumentIsKeptListedAndReported) {
    auto files = store();
    files->downloadFile(document("plan.pdf"), heard.completion(), heard.failure());
    // Alert and progress view are already up when downloadFile returns; on Wi-Fi no question is
    // asked first.
    EXPECT_EQ(alertTitle(), KibFileManager::kDownloadingTitle);
    ASSERT_TRUE(files->downProgress());
    EXPECT_EQ(files->downProgress()->superview().get(),
              platform::Application::sharedApplication().keyWindow());
    EXPECT_EQ(files->downProgress()->alpha(), 1);
    // The last record is the half-second animation belonging to the progress view's appearance, so
    // it is read before settle() can add others.
    const auto& animations = platform::Application::sharedApplication().animator().records();
    ASSERT_FALSE(animations.empty());
    EXPECT_EQ(animations.back().duration, 0.5);
    settle();
    // The progress view object survives the end of the download, and its final value can still be
    // read.
    EXPECT_EQ(files->downProgress()->progress(), 1);

    EXPECT_EQ(heard.successes, std::vector<std::string>{"success"});
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(driver.topAlert(), nullptr);
    // The stored name is the resource id, the separator _|_|_ and the file name. Here id and file
    // name are both plan.pdf, hence the repetition.
    const fs::path kept = documentFolder() / "plan.pdf_|_|_plan.pdf";
    EXPECT_EQ(*FileManager::readFile(kept), *FileManager::readFile(kDemoPlan));
    // An exact list, hidden entries included, so a leftover partial file would fail the test as
    // well.
    EXPECT_EQ(documentEntries(), std::vector<std::string>{"plan.pdf_|_|_plan.pdf"});
    EXPECT_EQ(files->pathForFile(*document("plan.pdf")), kept.string());

    auto list = files->getDocList();
    ASSERT_EQ(list.size(), 1u);
    // The listing takes the name from the part after the separator, so the user sees plan.pdf and
    // not the stored name.
    EXPECT_EQ(platform::Json::text(list[0]->fileName()), "plan.pdf");
    EXPECT_EQ(platform::Json::text(list[0]->attachmentType()), "doc");
    EXPECT_EQ(platform::Json::text(list[0]->fileSize()),
              KibFileManager::formatFileSize(fs::file_size(kDemoPlan)));

    // One finished download makes exactly one report, and its body carries the resource id.
    auto reports = gateway().recorder().callsOf("kib.v2.topic.attclick");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].body.find(kResourceId), std::string::npos) << reports[0].body;
}

TEST_F(KibFileManagerDownloadTest, TheNetworkDecidesWhatHappensFirst) {
    // With no network the alert only informs, and confirming it drops the callbacks. Cancelling
    // the cellular question leaves the callbacks held although nothing was downloaded. Confirming
    // it starts the transfer, which releases them when it ends.
    struct Case {
        const char* label;
        NetworkStatus network;
        const char* answer;  // the button pressed on the alert shown, or nothing
        const char* alert;
        long tag;
        bool kept;
        bool callbacksKept;
    };
    const Case cases[] = {
        {"no network", NetworkStatus::NotReachable, KibFileManager::kConfirm,
         KibFileManager::kNoNetworkTitle, KibFileManager::kNoNetworkTag, false, false},
        {"cellular, cancelled", NetworkStatus::ReachableViaWWAN, KibFileManager::kCancel,
         KibFileManager::kCellularTitle, KibFileManager::kCellularTag, false, true},
        {"cellular, confirmed", NetworkStatus::ReachableViaWWAN, KibFileManager::kConfirm,
         KibFileManager::kCellularTitle, KibFileManager::kCellularTag, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Heard each;
        // The check for a kept file only asks whether the folder is empty, so a file from an
        // earlier pass would hide a failure.
        for (const auto& name : documentEntries()) FileManager::removeItem(documentFolder() / name);
        // The recorder is not cleared between passes, so only the difference counts.
        const auto reportsBefore = clickReports();
        Reachability::shared()->setStatus(c.network);
        store()->downloadFile(document("plan.pdf"), each.completion(), each.failure());

        auto* alert = dynamic_cast<platform::AlertView*>(driver.topAlert());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), c.alert);
        EXPECT_EQ(alert->message(), "");
        EXPECT_EQ(alert->tag(), c.tag);
        // Until the alert is answered no request exists; the question comes before any traffic.
        EXPECT_FALSE(store()->downloadRequest());
        EXPECT_TRUE(driver.answerAlert(c.answer));
        settle();

        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_EQ(!documentEntries().empty(), c.kept);
        EXPECT_EQ(clickReports() - reportsBefore, c.kept ? 1u : 0u);
        EXPECT_EQ(each.successes.size(), c.kept ? 1u : 0u);
        EXPECT_TRUE(each.errors.empty());
        EXPECT_EQ(store()->hasCallbacks(), c.callbacksKept);
    }
}

// Callers of the alert work with button positions, so the order is fixed: confirm is 0 and cancel
// is 1.
TEST_F(KibFileManagerDownloadTest, ACellularPromptButtonsAreConfirmThenCancel) {
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWWAN);
    store()->downloadFile(document("plan.pdf"), heard.completion(), heard.failure());
    auto* alert = driver.topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->indexOfButton(KibFileManager::kConfirm), 0);
    EXPECT_EQ(alert->indexOfButton(KibFileManager::kCancel), 1);
    EXPECT_TRUE(driver.answerAlert(KibFileManager::kCancel));
    settle();
    // Declining leaves neither a click report nor a file behind.
    EXPECT_EQ(gateway().recorder().callsOf("kib.v2.topic.attclick").size(), 0u);
    EXPECT_TRUE(documentEntries().empty());
}

TEST_F(KibFileManagerDownloadTest, ACancelledOrFailedDownloadLeavesNoFile) {
    // Cancelling is not an error: the caller hears nothing at all. A missing resource and a host
    // that refuses the connection each give exactly one error.
    struct Case {
        const char* label;
        std::string url;
        bool cancel;
        std::size_t errors;
    };
    const std::string missing = demo().resourceProxy().downloadUrl("no-such-file.pdf");
    const Case cases[] = {
        {"cancelled", "", true, 0},
        {"not found", missing, false, 1},
        {"unreachable host", "http://127.0.0.1:1/plan.pdf", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Heard each;
        store()->downloadFile(document("plan.pdf", c.url), each.completion(), each.failure());
        ASSERT_EQ(alertTitle(), KibFileManager::kDownloadingTitle);
        if (c.cancel) {
            EXPECT_TRUE(driver.answerAlert(KibFileManager::kCancel));
            // Cancelling takes effect at once, before the loop runs: the request is marked, and
            // the progress view turns transparent and goes back to zero.
            EXPECT_TRUE(store()->downloadRequest()->isCancelled());
            EXPECT_EQ(store()->downProgress()->alpha(), 0);
            EXPECT_EQ(store()->downProgress()->progress(), 0);
        }
        settle();
        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_TRUE(documentEntries().empty());
        EXPECT_TRUE(each.successes.empty());
        EXPECT_EQ(each.errors.size(), c.errors);
        // However the download ends, the callbacks are let go and the progress view leaves its
        // superview, so the next pass starts clean.
        EXPECT_FALSE(store()->hasCallbacks());
        EXPECT_EQ(store()->downProgress()->superview(), nullptr);
        if (c.errors) {
            // Failures are also shown to the user in the status overlay; a cancelled download is
            // not checked for one.
            auto* overlay = platform::StatusOverlay::current();
            ASSERT_NE(overlay, nullptr);
            ASSERT_NE(overlay->last(), nullptr);
        }
    }
    EXPECT_EQ(clickReports(), 0u);
}

TEST_F(KibFileManagerDownloadTest, AFailedOrCancelledDownloadAgainKeepsTheWholeFileThere) {
    const fs::path kept = documentFolder() / "plan.pdf_|_|_plan.pdf";
    // The earlier file sits under exactly the name the new download would use, so a transfer that
    // wrote straight to its target would destroy it.
    ASSERT_TRUE(FileManager::writeFile(kept, "the earlier download"));
    const std::string missing = demo().resourceProxy().downloadUrl("no-such-file.pdf");
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        // The cancelled pass asks for a file that exists, so only the cancellation keeps the old
        // bytes from being replaced.
        store()->downloadFile(document("plan.pdf", cancel ? "" : missing), heard.completion(),
                              heard.failure());
        if (cancel) EXPECT_TRUE(driver.answerAlert(KibFileManager::kCancel));
        settle();
        EXPECT_EQ(documentEntries(), std::vector<std::string>{"plan.pdf_|_|_plan.pdf"});
        EXPECT_EQ(*FileManager::readFile(kept), "the earlier download");
    }
    // Both passes share one listener. The failed one adds a single error and the cancelled one
    // adds nothing.
    EXPECT_EQ(heard.errors.size(), 1u);
    EXPECT_TRUE(heard.successes.empty());
}

TEST_F(KibFileManagerDownloadTest, AHostileFileNameStaysInTheUsersDocumentFolder) {
    // Covers climbing paths, a separator inside the name, a name longer than the usual 255-byte
    // limit of file systems, a bare parent reference and an absolute path. Each must still end as
    // one ordinary file directly in the document folder.
    const std::string names[] = {"../../x", "a/b", std::string(300, 'n'), "..", "/etc/passwd"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        for (const auto& entry : documentEntries())
            FileManager::removeItem(documentFolder() / entry);
        Heard each;
        store()->downloadFile(document(name), each.completion(), each.failure());
        settle();
        EXPECT_EQ(each.successes.size(), 1u);

        const auto entries = documentEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_FALSE(FileManager::isDirectory(documentFolder() / entries[0]));
        EXPECT_EQ(fs::path(store()->filePathNew()).parent_path(), documentFolder());
        // Looking up the attachment by its original name has to lead to the adapted name on disk,
        // so saving and finding must derive the name in the same way.
        EXPECT_EQ(store()->pathForFile(*document(name)), (documentFolder() / entries[0]).string());
        auto list = store()->getDocList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(platform::Json::text(list[0]->attachmentPath()),
                  (documentFolder() / entries[0]).string());
    }
    // Nothing reached the user's root or beyond.
    auto root = FileManager::subpathsOfDirectory(*store()->rootPath());
    ASSERT_TRUE(root);
    for (const auto& path : *root) {
        // The rfind call with position 0 is a prefix test: it accepts the document folder and
        // whatever lies beneath it.
        EXPECT_TRUE(path == "audio" || path == "image" || path.rfind("document", 0) == 0) << path;
    }
    // Taken literally, "../../x" from the document folder would land here: one step up is the
    // user's root, the second its parent.
    EXPECT_FALSE(FileManager::exists(fs::path(*store()->rootPath()).parent_path() / "x"));
}

TEST_F(KibFileManagerDownloadTest, SwitchingTheUserSwitchesTheFolders) {
    // The same store object is used for both users, so its folders have to be looked up per call
    // and not fixed when it was created.
    auto files = store();
    files->downloadFile(document("plan.pdf"), heard.completion(), heard.failure());
    settle();
    const fs::path first = documentFolder();
    signInAs("20002");
    EXPECT_TRUE(files->getDocList().empty());
    // The second user does not find the first user's copy, even though the attachment is
    // identical.
    EXPECT_FALSE(files->pathForFile(*document("plan.pdf")));
    files->downloadFile(document("plan.pdf"), heard.completion(), heard.failure());
    settle();
    EXPECT_EQ(heard.successes.size(), 2u);
    // Two parents up from the first user's document folder is the folder that holds all users,
    // where the second user's own tree begins.
    EXPECT_EQ(documentFolder(), first.parent_path().parent_path() / "20002" / "document");
    EXPECT_TRUE(FileManager::exists(documentFolder() / "plan.pdf_|_|_plan.pdf"));
    // The first user's file is left untouched by the switch and by the second download of the same
    // document.
    EXPECT_TRUE(FileManager::exists(first / "plan.pdf_|_|_plan.pdf"));
}

TEST_F(KibFileManagerDownloadTest, AReplacedTransferNeverAnswersTheNewCaller) {
    // A listener of its own shows which of the two callers was answered.
    Heard first;
    store()->downloadFile(document("plan.pdf"), first.completion(), first.failure());
    auto clip = std::make_shared<KibAttachment>();
    clip->setAttachmentType("audio");
    clip->setDesc("3000");
    clip->setResourceId("r404");
    clip->setAttachmentUrl(demo().resourceProxy().downloadUrl("no-such-file.mp3"));
    // Started before the loop has run, so the first transfer is still under way when its callbacks
    // are replaced.
    store()->downloadFile(clip, heard.completion(), heard.failure());
    settle();
    EXPECT_TRUE(first.successes.empty() && first.errors.empty());
    EXPECT_TRUE(heard.successes.empty());
    // Only the failure of the second transfer reaches the new caller. The success of the first
    // must not be delivered as if it were the clip's.
    EXPECT_EQ(heard.errors.size(), 1u);
    // The replaced transfer still finished: its file is kept and its click reported.
    EXPECT_TRUE(FileManager::exists(documentFolder() / "plan.pdf_|_|_plan.pdf"));
    EXPECT_EQ(clickReports(), 1u);
    // The failed clip leaves nothing under its resource id in the audio folder.
    EXPECT_FALSE(FileManager::exists(*store()->audioPath() + "/r404"));
}

TEST_F(KibFileManagerDownloadTest, AVoiceClipDownloadsAtOnceByItsResourceId) {
    // A cellular connection would bring up a question for a document, so the missing alert below
    // is down to the attachment being a voice clip.
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWWAN);
    auto clip = std::make_shared<KibAttachment>();
    clip->setAttachmentType("audio");
    clip->setDesc("3000");
    clip->setResourceId(kResourceId);
    clip->setAttachmentUrl(demo().resourceProxy().downloadUrl(kResourceId));
    store()->downloadFile(clip, heard.completion(), heard.failure());
    EXPECT_EQ(driver.topAlert(), nullptr);
    settle();
    EXPECT_EQ(heard.successes.size(), 1u);
    // A clip is stored under the bare resource id in the audio folder, without the separator and
    // file name that documents get.
    const std::string path = *store()->audioPath() + "/" + kResourceId;
    EXPECT_EQ(store()->pathForFile(*clip), path);
    EXPECT_EQ(store()->fileTypeNew(), "audio");
    // The document folder stays empty, so the clip was not stored a second time as a document.
    EXPECT_TRUE(documentEntries().empty());
}

// Clips without a resource id are named by their addresses: two of them keep a file each, and
// each is found again after its download.
TEST_F(KibFileManagerDownloadTest, VoiceClipsWithoutAResourceIdKeepAFileEach) {
    // Leaves the resource id unset, so the address is the only thing that tells two clips apart.
    auto clipAt = [this](const std::string& name) {
        auto clip = std::make_shared<KibAttachment>();
        clip->setAttachmentType("audio");
        clip->setDesc("3000");
        clip->setAttachmentUrl(demo().resourceProxy().downloadUrl(name));
        return clip;
    };
    const auto first = clipAt("plan.pdf");
    const auto second = clipAt("photo.png");
    for (const auto& clip : {first, second}) {
        // Nothing may be found before the download. For the second clip this also shows that it is
        // not mistaken for the first, which is already on disk.
        EXPECT_FALSE(store()->pathForFile(*clip));
        store()->downloadFile(clip, heard.completion(), heard.failure());
        settle();
    }
    ASSERT_EQ(heard.successes.size(), 2u);
    const auto firstPath = store()->pathForFile(*first);
    const auto secondPath = store()->pathForFile(*second);
    ASSERT_TRUE(firstPath && secondPath);
    EXPECT_NE(*firstPath, *secondPath);
    EXPECT_EQ(fs::path(*firstPath).parent_path(), fs::path(*store()->audioPath()));
    // A common placeholder name for clips without an id would make the second overwrite the first.
    EXPECT_FALSE(FileManager::exists(*store()->audioPath() + "/_"));
    // The sizes match the two different demo files, so each path leads to its own clip's content.
    EXPECT_EQ(fs::file_size(*firstPath), fs::file_size(kDemoPlan));
    EXPECT_EQ(fs::file_size(*secondPath),
              fs::file_size(platform::ProgramTree::path("/demo/data/files/photo.png")));
}

}  // namespace
