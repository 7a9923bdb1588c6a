/*
 * A device's allow list and block list.
 *
 *  - The list type goes to the device unchecked, except in VELORAK_EmptyBlockAllowList.
 *  - Plates and comments pass as the bytes they are; devices use UTF-8. Text that comes back is cut to 31
 *    bytes.
 *  - Validity times are in the device's unit and time zone. They are sent with every digit, and read back
 *    exactly up to 2^53.
 *  - A result code is 0 when the device accepted the record, and otherwise the device's own reason.
 */
#ifndef VELORAK_LISTS_H
#define VELORAK_LISTS_H

#include "common.h"

#define VELORAK_LIST_TYPE_ALLOW 1
#define VELORAK_LIST_TYPE_BLOCK 2

/* The most results that a batch hands out, and the most records on a page. */
#define VELORAK_LIST_MAX_RESULTS 32
#define VELORAK_LIST_PAGE_SIZE 10

/*
 * A record in basic form. It is written as a full record with bEnable 0, udwUserValue 0 and a comment of one
 * blank, also over a record that had other values. Use the full form for a record that is to be enabled.
 */
typedef struct tagVELORAKPARKVehicleRecord
{
    int32_t dwId; /* assigned by the device */
    char szPlateNo[32];
    int64_t dwEffectiveTime;  /* the start of validity, the device's "BeginTime"; its unit is the device's */
    int64_t dwExpirationTime; /* the end, its "EndTime", in the same unit */
} tagVELORAKPARKVehicleRecord;

/* A record in full form. */
typedef struct tagVELORAKPARKVehicleRecordEx
{
    int32_t dwId; /* assigned by the device */
    int32_t bEnable;
    char szPlateNo[32];
    int64_t dwEffectiveTime;  /* the start of validity, the device's "BeginTime"; its unit is the device's */
    int64_t dwExpirationTime; /* the end, its "EndTime", in the same unit */
    uint32_t udwUserValue;    /* the application's, stored with the record */
    char szComment[32];
    int32_t dwReqSeq; /* the application's number for the record within one add; never read back */
    uint8_t byReserved[96];
} tagVELORAKPARKVehicleRecordEx;

typedef struct tagVELORAKVehicleResultList
{
    int32_t dwVehicleID;
    int32_t dwResultCode;
} tagVELORAKVehicleResultList;

typedef struct tagVELORAKAddVehicleResultList
{
    int32_t dwReqSeq;
    int32_t dwVehicleID;
    int32_t dwResultCode;
} tagVELORAKAddVehicleResultList;

typedef struct tagVELORAKVehiclePlateResultInfo
{
    char szPlateNo[32];
    int32_t dwResultCode;
} tagVELORAKVehiclePlateResultInfo;

/* ---- One record ---- */

/*
 * Adds the record and stores its new ID in dwId. A refused record, which is left as it was, gives
 * VELORAK_E_RESULT_MISMATCH. An answer that lists no result counts as success, and dwId then stays as it was.
 */
VELORAK_API int VELORAK_AddVehicleBlockAllowInfo(void* lpUserID, uint32_t udwListType,
                                                 tagVELORAKPARKVehicleRecordEx* pstRecord);

/*
 * Replace the record with the ID dwId. VELORAK_E_RESULT_MISMATCH when the device refuses or answers for
 * another record; pstResult then holds its answer. An answer that lists no result leaves pstResult alone, and
 * gives VELORAK_E_FAILED without a list of results, VELORAK_E_RESULT_MISMATCH with an empty one.
 */
VELORAK_API int VELORAK_ModifyBlockAllowList(void* lpUserID, uint32_t udwListType,
                                             const tagVELORAKPARKVehicleRecord* pstRecord,
                                             tagVELORAKVehicleResultList* pstResult);
VELORAK_API int VELORAK_ModifyBlockAllowListByID(void* lpUserID, uint32_t udwListType,
                                                 const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                                 tagVELORAKVehicleResultList* pstResult);

/*
 * Replaces the record with the plate szPlateNo. It is TRUE also when the device refuses: read pstResult,
 * which an empty list of results leaves alone. VELORAK_E_FAILED when the answer has no such list.
 */
VELORAK_API int VELORAK_ModifyBlockAllowListByPlate(void* lpUserID, uint32_t udwListType,
                                                    const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                                    tagVELORAKVehiclePlateResultInfo* pstResult);

/*
 * Delete a record; the first two are the same. VELORAK_E_RESULT_MISMATCH when the device refuses. An answer
 * that lists no result counts as success. Of a plate, the first 31 bytes count.
 */
VELORAK_API int VELORAK_DeleteBlockAllowList(void* lpUserID, uint32_t udwListType, int32_t dwId);
VELORAK_API int VELORAK_DeleteBlockAllowListByID(void* lpUserID, uint32_t udwListType, int32_t dwId);
VELORAK_API int VELORAK_DeleteBlockAllowListByPlate(void* lpUserID, uint32_t udwListType,
                                                    const char* pszPlateNo);

/*
 * Read a record. VELORAK_E_FAILED when the answer has no plate or, in VELORAK_QueryBlockAllowInfoByID, is
 * about another ID; pstRecord may have been written all the same.
 */
VELORAK_API int VELORAK_QueryBlockAllowInfo(void* lpUserID, uint32_t udwListType, int32_t dwId,
                                            tagVELORAKPARKVehicleRecord* pstRecord);
VELORAK_API int VELORAK_QueryBlockAllowInfoByID(void* lpUserID, uint32_t udwListType, int32_t dwId,
                                                tagVELORAKPARKVehicleRecordEx* pstRecord);
VELORAK_API int VELORAK_QueryBlockAllowInfoByPlate(void* lpUserID, uint32_t udwListType,
                                                   const char* pszPlateNo,
                                                   tagVELORAKPARKVehicleRecordEx* pstRecord);

/*
 * ---- Batches ----
 *
 * A batch of dwNum items goes to the device in one request. TRUE means that the device answered, not that it
 * accepted every item: read the result codes.
 *
 * The caller provides the result array, with room for dwNum entries or VELORAK_LIST_MAX_RESULTS, whichever is
 * less. udwNum is set to the number of results and never exceeds that room, so a larger batch gets no result
 * for its later items. A device may also give a count and no results, which leaves the entries as they were.
 *
 * VELORAK_E_INVALID_PARAM for a negative dwNum, and for a null array unless dwNum is 0.
 */

typedef struct tagVELORAKPARKVehicleRecordExtern
{
    int32_t dwNum;
    tagVELORAKPARKVehicleRecord* pstVehicleRecord;
} tagVELORAKPARKVehicleRecordExtern;

typedef struct tagVELORAKPARKVehicleRecordExternEx
{
    int32_t dwNum;
    tagVELORAKPARKVehicleRecordEx* pstVehicleRecordEx;
} tagVELORAKPARKVehicleRecordExternEx;

typedef struct tagVELORAKVehicleRecordIDList
{
    int32_t dwNum;
    int32_t* pdwId;
} tagVELORAKVehicleRecordIDList;

typedef struct tagVELORAKVehicleRecordPlateList
{
    int32_t dwNum;
    char (*pszPlateNo)[32];
} tagVELORAKVehicleRecordPlateList;

typedef struct tagVELORAKVehicleResultInfo
{
    uint32_t udwNum;
    tagVELORAKVehicleResultList* pstVehicleResultList;
    uint8_t byReserved[256];
} tagVELORAKVehicleResultInfo;

typedef struct tagVELORAKAddVehicleResultInfo
{
    uint32_t udwNum;
    tagVELORAKAddVehicleResultList* pstAddVehicleResultList;
    uint8_t byReserved[256];
} tagVELORAKAddVehicleResultInfo;

typedef struct tagVELORAKVehiclePlateResultList
{
    uint32_t udwNum;
    tagVELORAKVehiclePlateResultInfo* pstVehiclePlateResultInfo;
    uint8_t byReserved[256];
} tagVELORAKVehiclePlateResultList;

/* Adds basic records. Their dwId is neither read nor written. */
VELORAK_API int VELORAK_AddBlockAllowList(void* lpUserID, uint32_t udwListType,
                                          const tagVELORAKPARKVehicleRecordExtern* pstBatch,
                                          tagVELORAKVehicleResultInfo* pstResults);

/*
 * Adds full records, and copies the ID of each result, accepted or not, into the dwId of its record: the one
 * whose dwReqSeq the result names, when each result names exactly one record, else the record at the result's
 * position. Give each record a dwReqSeq of its own, so that a device that answers in another order cannot
 * give a vehicle another's ID. The results stay in the device's order.
 */
VELORAK_API int VELORAK_AddBlockAllowInfoList(void* lpUserID, uint32_t udwListType,
                                              tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                              tagVELORAKAddVehicleResultInfo* pstResults);

/* Delete records; the first two are the same. */
VELORAK_API int VELORAK_BatchDelBlockAllowList(void* lpUserID, uint32_t udwListType,
                                               const tagVELORAKVehicleRecordIDList* pstIDs,
                                               tagVELORAKVehicleResultInfo* pstResults);
VELORAK_API int VELORAK_BatchDelBlockAllowListByIDList(void* lpUserID, uint32_t udwListType,
                                                       const tagVELORAKVehicleRecordIDList* pstIDs,
                                                       tagVELORAKVehicleResultInfo* pstResults);
VELORAK_API int VELORAK_BatchDelBlockAllowListByPlateList(void* lpUserID, uint32_t udwListType,
                                                          const tagVELORAKVehicleRecordPlateList* pstPlates,
                                                          tagVELORAKVehiclePlateResultList* pstResults);

/*
 * ---- Pages ----
 *
 * A call reads one page of the records that match its rules. udwNum counts the records written, at most
 * VELORAK_LIST_PAGE_SIZE. VELORAK_E_FAILED when the answer holds no page; udwNum is then 0.
 */

/* Types and modes are the device's. Type 4 with mode 4 chooses the page: szData is its decimal number. */
typedef struct tagVELORAKBatchQueryRule
{
    uint32_t udwQryType;
    char szData[128];
    uint32_t udwMode;
} tagVELORAKBatchQueryRule;

typedef struct tagVELORAKBatchQueryRuleList
{
    uint32_t udwNum;
    tagVELORAKBatchQueryRule* pstBatchQueryRule; /* may be null when udwNum is 0 */
} tagVELORAKBatchQueryRuleList;

/* One rule, and the page that is wanted. */
typedef struct tagVELORAKBatchQueryRuleInfo
{
    uint32_t udwQryType;
    char szData[128];
    uint32_t udwMode;
    uint32_t udwPageNo;
} tagVELORAKBatchQueryRuleInfo;

typedef struct tagVELORAKBatchQueryResultInfo
{
    int32_t dwTotal; /* matching records on all pages */
    int32_t dwTotalPage;
    int32_t dwCurPage;
    uint32_t udwNum; /* records filled */
    tagVELORAKPARKVehicleRecord stVehicleRecord[VELORAK_LIST_PAGE_SIZE];
} tagVELORAKBatchQueryResultInfo;

typedef struct tagVELORAKBatchQueryResultInfoEx
{
    int32_t dwTotal;
    int32_t dwTotalPage;
    int32_t dwCurPage;
    uint32_t udwNum;
    tagVELORAKPARKVehicleRecordEx stVehicleRecordEx[VELORAK_LIST_PAGE_SIZE];
} tagVELORAKBatchQueryResultInfoEx;

/* Reads page udwPageNo of the records that match one rule. */
VELORAK_API int VELORAK_BatchQueryBlockAllowList(void* lpUserID, uint32_t udwListType,
                                                 const tagVELORAKBatchQueryRuleInfo* pstRule,
                                                 tagVELORAKBatchQueryResultInfo* pstPage);

/* Read basic or full records. They send only the caller's rules, so the page rule must be among them. */
VELORAK_API int VELORAK_BatchQueryVehicleList(void* lpUserID, uint32_t udwListType,
                                              const tagVELORAKBatchQueryRuleList* pstRules,
                                              tagVELORAKBatchQueryResultInfo* pstPage);
VELORAK_API int VELORAK_BatchQueryVehicleInfoList(void* lpUserID, uint32_t udwListType,
                                                  const tagVELORAKBatchQueryRuleList* pstRules,
                                                  tagVELORAKBatchQueryResultInfoEx* pstPage);

/* ---- Whole lists ---- */

/* Deletes every record. VELORAK_E_INVALID_PARAM for an unknown list type. */
VELORAK_API int VELORAK_EmptyBlockAllowList(void* lpUserID, uint32_t udwListType);

/*
 * Downloads a list as a file in the device's own CSV format, and creates missing directories. The request
 * goes to the device's port 80, whatever the login's port. Anything but a complete download gives
 * VELORAK_E_FAILED and leaves an existing file as it was; so does a refusal in the place of the list, which
 * gives the device's code.
 *
 * The file's name chooses the list. It is what follows the last backslash of pcFile or, without one, the last
 * slash. VELORAK_VERTYPE_QMTP_4401 to VELORAK_VERTYPE_QMTP_G4404 know "GateWhitelist.csv" and
 * "GateBlacklist.csv", all others "GateAllowlist.csv" and "GateBlocklist.csv"; another name gives
 * VELORAK_E_LIST_FILE_NAME. A bare name fails and leaves the last error as it was: write
 * "./GateAllowlist.csv".
 */
VELORAK_API int VELORAK_ExportBlockAllowListFile(void* lpUserID, const char* pcFile);

/*
 * Uploads such a file, which the device takes as its list, to the login's port and within the file time-out.
 * The same names apply. VELORAK_E_FAILED when the file cannot be read; a refusal gives the device's own code
 * or, where it states none, VELORAK_E_FAILED.
 */
VELORAK_API int VELORAK_ImportBlockAllowListFile(void* lpUserID, const char* pcFile);

#endif
