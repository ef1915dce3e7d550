-- SPDX-License-Identifier: GPL-3.0-or-later
-- Personal management: appointments and deadlines, tasks, alerts, notices and the SMS outbox.

-- Appointments (app_type: s_s_app_type; 1 general, 2-5 and 100 deadlines). alert_offset_minute is
-- the alert's lead time, negative for none.
CREATE TABLE d_pm_appointment (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    app_type INTEGER NOT NULL DEFAULT 1,
    app_subject VARCHAR(255),
    app_desc TEXT,
    app_place VARCHAR(255),
    remark TEXT,
    app_from_time DATETIME,
    app_to_time DATETIME,
    app_status INTEGER NOT NULL DEFAULT 0,
    app_label INTEGER NOT NULL DEFAULT 0,
    app_appearance INTEGER NOT NULL DEFAULT 0,
    app_priority INTEGER NOT NULL DEFAULT 0,
    emp_guid VARCHAR(38),
    create_emp_guid VARCHAR(38),
    all_day_flag INTEGER NOT NULL DEFAULT 0,
    meeting_flag INTEGER NOT NULL DEFAULT 0,
    private_flag INTEGER NOT NULL DEFAULT 0,
    case_related_flag INTEGER NOT NULL DEFAULT 0,
    case_guid VARCHAR(38),
    contact_log_flag INTEGER NOT NULL DEFAULT 0,
    customer_guid VARCHAR(38),
    alert_offset_minute INTEGER NOT NULL DEFAULT -1,
    alert_mobile VARCHAR(255),
    read_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_pm_appointment_emp ON d_pm_appointment (emp_guid, app_from_time);
CREATE INDEX ix_d_pm_appointment_case ON d_pm_appointment (case_guid);

-- Tasks.
CREATE TABLE d_pm_task (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    task_type INTEGER NOT NULL DEFAULT 1,
    task_subject VARCHAR(255),
    task_desc TEXT,
    task_place VARCHAR(255),
    remark TEXT,
    task_from_time DATETIME,
    task_to_time DATETIME,
    task_status INTEGER NOT NULL DEFAULT 0,
    task_priority INTEGER NOT NULL DEFAULT 0,
    emp_guid VARCHAR(38),
    create_emp_guid VARCHAR(38),
    case_related_flag INTEGER NOT NULL DEFAULT 0,
    case_guid VARCHAR(38),
    contact_log_flag INTEGER NOT NULL DEFAULT 0,
    customer_guid VARCHAR(38),
    alert_offset_minute INTEGER NOT NULL DEFAULT -1,
    alert_mobile VARCHAR(255),
    read_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_pm_task_emp ON d_pm_task (emp_guid, task_from_time);
CREATE INDEX ix_d_pm_task_case ON d_pm_task (case_guid);

-- Alert items of an employee (alert_type: s_s_alert_type). ref_guid names the appointment, task or
-- notice the alert belongs to; alert_status 0 waiting, 1 postponed, 2 dismissed.
CREATE TABLE d_pm_alert (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    emp_guid VARCHAR(38),
    alert_type INTEGER NOT NULL DEFAULT 1,
    ref_guid VARCHAR(38),
    event_guid VARCHAR(38),
    case_guid VARCHAR(38),
    contact_guid VARCHAR(38),
    alert_time DATETIME,
    event_time DATETIME,
    event_desc VARCHAR(255),
    alert_desc TEXT,
    alert_status INTEGER NOT NULL DEFAULT 0,
    alert_mobile VARCHAR(255),
    read_flag INTEGER NOT NULL DEFAULT 0,
    popup_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_pm_alert_emp ON d_pm_alert (emp_guid, alert_status, alert_time);
CREATE INDEX ix_d_pm_alert_ref ON d_pm_alert (ref_guid);

-- Notices published to the firm (info_type: s_s_info_type).
CREATE TABLE d_pm_info (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    info_type INTEGER NOT NULL DEFAULT 1,
    info_subject VARCHAR(255),
    info_desc TEXT,
    info_place VARCHAR(255),
    info_from_time DATETIME,
    info_to_time DATETIME,
    importance INTEGER NOT NULL DEFAULT 0,
    publish_emp_guid VARCHAR(38),
    publisher VARCHAR(64),
    publish_time DATETIME,
    due_time DATETIME,
    create_emp_guid VARCHAR(38),
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_pm_info_type ON d_pm_info (info_type, publish_time);

-- The SMS outbox: one row per message, recipients and numbers as ";"-terminated lists. The column
-- names are those of the outbox rows the send dialog writes.
CREATE TABLE d_pm_sms (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    empguid VARCHAR(38),
    recipient TEXT,
    mobileno TEXT,
    content TEXT,
    plansendtime DATETIME,
    sendtime DATETIME,
    smsstatus INTEGER NOT NULL DEFAULT 1,
    categories INTEGER NOT NULL DEFAULT 0,
    lockstatus INTEGER NOT NULL DEFAULT 0,
    priority INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_pm_sms_emp ON d_pm_sms (empguid, _create_time_);
