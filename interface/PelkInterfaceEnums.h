// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// The coded values of the contracts between the host and its modules. Every deliverable exchanges
// them as plain 32-bit numbers, so the values are binding; the member order is the declared one.

// The shared objects that IPelkHost::QueryObject hands out.
enum ENUM_HOST_OBJECT_ID : qint32 {
    HOID_UNKNOWN = -1,
    HOID_CMDLG = 0,
    HOID_PROGRESSBAR = 1, // answered with success and no object
    HOID_OPTION = 2,
    HOID_SKIN = 3,
    HOID_SKINCHANGELISTENER = 4,
    HOID_USER = 5,
    HOID_PDAENGINE = 6,
    HOID_LOOKUPDATAMGR = 7,
    HOID_SKINFRAMEOBJ = 8,
};

// A bit set: command processes keep the modes they allow as an OR of these values.
enum ENUM_HOST_MODE : qint32 {
    HM_UNKNOWN = 0,
    HM_MDI_MODE = 1,
    HM_DESKTOP_MODE = 2,
    HM_ALL_MODE = 16383, // every mode bit (14 bits)
};

// The outcome of IPelkCmdHandlerLib::HandleCmd.
enum ENUM_CMD_RESULT : qint32 {
    RCR_RESULT_ERROR = -1,
    RCR_RESULT_SUCCESS = 0,
    RCR_RESULT_FORWARD = 1,
    RCR_RESULT_USERCANCELED = 2,
};

// The kind of a module. Hosts classify by bits: the twelve low bits hold the kind, bit 30 flags a
// module that needs the database.
enum PelkModuleTypeEnum : qint32 {
    PELK_MODULETYPE_UNKNOWN = static_cast<qint32>(0x80000000u), // only the top bit set
    PELK_MODULETYPE_DATACOLLECTION = 1,
    PELK_MODULETYPE_GENERALDIALOG = 2,
    PELK_MODULETYPE_REPORTGENERATOR = 3,
    PELK_MODULETYPE_CHARTGENERATOR = 4,
    PELK_MODULETYPE_CMDHANDLERLIB = 5,
    PELK_MODULETYPE_CMDPROCESS = 6,
    PELK_MODULETYPE_EXTTYPE1 = 7, // what the command libraries answer
    PELK_MODULETYPE_EXTTYPE2 = 8,
    PELK_MODULETYPE_EXTTYPE3 = 9,
    PELK_MODULETYPE_EXTTYPE4 = 10,
    PELK_MODULETYPE_EXTTYPE5 = 11,
    PELK_MODULETYPE_EXTTYPE6 = 12,
    PELK_MODULETYPE_EXTTYPE7 = 13,
    PELK_MODULETYPE_EXTTYPE8 = 14,
    PELK_MODULETYPE_EXACTTYPE = 4095,
    PELK_MODULETYPE_DBMODULE = 1073741824,
};

// The eType of DataChangeListener::DataChangeNotify: which event it raises.
enum DataChangeTypeEnum : qint32 {
    PELK_DCT_UNKNOWN = -1, // raises nothing
    PELK_DCT_DATAADDED = 0,
    PELK_DCT_DATAUPDATED = 1,
    PELK_DCT_DATADELETED = 2,
    PELK_DCT_DATALISTCHANGED = 3,
    PELK_DCT_GETDATAINDEXACTION = 4,
};

// The kind of record that changed (nDCID), in families by thousands. Ids that no writer sends stay
// part of the contract.
enum DataChangeIDEnum : qint32 {
    PELK_DATACHANGE_ID_CONTACT = 1000,
    PELK_DATACHANGE_ID_CONTACTLOG = 1001,
    PELK_DATACHANGE_ID_CASE = 2000, // also closing, filing, restoring and progress records of a case
    PELK_DATACHANGE_ID_CASECONTACT = 2001,
    PELK_DATACHANGE_ID_CASETASK = 2002,
    PELK_DATACHANGE_ID_CASETRANS = 2003,
    PELK_DATACHANGE_ID_CASEDOC = 2004,
    PELK_DATACHANGE_ID_CASEREF = 2005,
    PELK_DATACHANGE_ID_CASEHOURCHARGE = 2006,
    PELK_DATACHANGE_ID_CASESFB = 2007,
    PELK_DATACHANGE_ID_CASELA = 2008,
    PELK_DATACHANGE_ID_CASECOMMISSIONRATE = 2009,
    PELK_DATACHANGE_ID_CASECHARGETYPE = 2010,
    PELK_DATACHANGE_ID_TPL = 3000,
    PELK_DATACHANGE_ID_MATERIAL = 4000,
    PELK_DATACHANGE_ID_PM = 5000,
    PELK_DATACHANGE_ID_PMALERT = 5001,
    PELK_DATACHANGE_ID_PMTASK = 5002,
    PELK_DATACHANGE_ID_PMAPPOINTMENT = 5003,
    PELK_DATACHANGE_ID_PMINFO = 5004,
    PELK_DATACHANGE_ID_PMSMS = 5005,
    PELK_DATACHANGE_ID_MGMT = 6000,
    PELK_DATACHANGE_ID_MGMTDEPT = 6001,
    PELK_DATACHANGE_ID_MGMTEMP = 6002,
    PELK_DATACHANGE_ID_MGMTUSER = 6003, // also roles and role members
    PELK_DATACHANGE_ID_MGMTCASECAT = 6004,
    PELK_DATACHANGE_ID_MGMTCASEREASONCAT = 6005,
    PELK_DATACHANGE_ID_MGMTCASEREASON = 6006,
    PELK_DATACHANGE_ID_MGMTBIZTYPEFS = 6007,
    PELK_DATACHANGE_ID_MGMTBIZTYPEZC = 6008,
    PELK_DATACHANGE_ID_MGMTTRANSDESC = 6009,
    PELK_DATACHANGE_ID_MGMTCASEAPPRREASON = 6010,
    PELK_DATACHANGE_ID_MGMTHOURCHG = 6011,
    PELK_DATACHANGE_ID_MGMTHOLIDAY = 6012,
    PELK_DATACHANGE_ID_MGMTOPTION = 6013,
    PELK_DATACHANGE_ID_MGMTEMPVACATION = 6014,
    PELK_DATACHANGE_ID_MGMTVACATION = 6015,
    PELK_DATACHANGE_ID_MGMTEMPVACLOG = 6016,
};

// How sData of DataChangeListener::DataListChanged is to be read.
enum DataListDataTypeEnum : qint32 {
    PELK_DLDT_UNKNOWN = -1,
    PELK_DLDT_DATA = 0, // the text is the list data
    PELK_DLDT_FILE = 1, // the text names a file that holds it
};
