-- SPDX-License-Identifier: GPL-3.0-or-later
-- The firm's organisation: departments, employees and their rates, holidays and vacations, agency
-- authorities and charge limits.

-- Employee types (PCL_EMP_TYPE_ENUM): the lookup list "s_s_emp_type".
CREATE TABLE s_s_emp_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Departments, as a tree by _pguid_; emp_guid is the department's head.
CREATE TABLE d_dept (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    dept_id VARCHAR(32),
    dept_name VARCHAR(100) NOT NULL,
    emp_guid VARCHAR(38),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_dept_id ON d_dept (dept_id);
CREATE UNIQUE INDEX ux_d_dept_name ON d_dept (dept_name);
CREATE INDEX ix_d_dept_parent ON d_dept (_pguid_);

-- Employees. Each has a person contact (contact_guid) that carries the addresses; emp_type is never
-- empty (the log-on fails otherwise). hour_rate and commission_rate are the current rates, the dated
-- history is kept beside.
CREATE TABLE d_emp (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    contact_guid VARCHAR(38),
    emp_id VARCHAR(32),
    emp_name VARCHAR(64) NOT NULL,
    emp_initials VARCHAR(32),
    nick_name VARCHAR(64),
    emp_type INTEGER NOT NULL,
    dept_guid VARCHAR(38),
    job_title VARCHAR(64),
    enter_date DATE,
    leave_date DATE,
    good_at VARCHAR(255),
    hour_rate NUMERIC(18,4),
    commission_rate NUMERIC(9,6),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_emp_id ON d_emp (emp_id);
CREATE UNIQUE INDEX ux_d_emp_initials ON d_emp (emp_initials);
CREATE INDEX ix_d_emp_contact ON d_emp (contact_guid);
CREATE INDEX ix_d_emp_dept ON d_emp (dept_guid);

-- Dated rates of an employee: the rate in force from from_date on.
CREATE TABLE d_emp_hour_rate (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    emp_guid VARCHAR(38) NOT NULL REFERENCES d_emp (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    from_date DATE NOT NULL,
    hour_rate NUMERIC(18,4) NOT NULL,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_emp_hour_rate_emp ON d_emp_hour_rate (emp_guid, from_date);

CREATE TABLE d_emp_commission_rate (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    emp_guid VARCHAR(38) NOT NULL REFERENCES d_emp (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    from_date DATE NOT NULL,
    commission_rate NUMERIC(9,6) NOT NULL,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_emp_commission_rate_emp ON d_emp_commission_rate (emp_guid, from_date);

-- Public holidays and working days in lieu (_type_), optionally by the lunar calendar.
CREATE TABLE d_holiday (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _type_ INTEGER NOT NULL DEFAULT 1,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    from_date DATE NOT NULL,
    to_date DATE NOT NULL,
    lunar_flag INTEGER NOT NULL DEFAULT 0,
    remind_flag INTEGER NOT NULL DEFAULT 0,
    system_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_holiday_date ON d_holiday (from_date);

-- Vacation entitlement of an employee per vacation year, and the vacation actually taken.
CREATE TABLE d_emp_vacation (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    emp_guid VARCHAR(38) NOT NULL REFERENCES d_emp (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    vac_type INTEGER NOT NULL DEFAULT 1,
    vac_year INTEGER NOT NULL,
    from_date DATE,
    to_date DATE,
    vac_days NUMERIC(9,2) NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_emp_vacation_emp ON d_emp_vacation (emp_guid, vac_year);

CREATE TABLE d_emp_vacation_log (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    emp_guid VARCHAR(38) NOT NULL REFERENCES d_emp (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    vac_type INTEGER NOT NULL DEFAULT 1,
    vac_year INTEGER,
    from_date DATETIME NOT NULL,
    to_date DATETIME NOT NULL,
    vac_days NUMERIC(9,2) NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_emp_vacation_log_emp ON d_emp_vacation_log (emp_guid, from_date);

-- Agency authorities offered when a case is taken on; id is the display order. Cases keep copies of
-- the texts, so removing an entry leaves them alone.
CREATE TABLE d_dealership (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    id INTEGER NOT NULL DEFAULT 0,
    _desc_ VARCHAR(255) NOT NULL,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_dealership_id ON d_dealership (id);

-- Limits on the fee agreed for a case, by charge type and amount in dispute.
CREATE TABLE d_charge_limit (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    charge_type INTEGER NOT NULL,
    from_value NUMERIC(18,4),
    to_value NUMERIC(18,4),
    min_fee NUMERIC(18,4),
    max_fee NUMERIC(18,4),
    min_rate NUMERIC(9,6),
    max_rate NUMERIC(9,6),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_charge_limit_type ON d_charge_limit (charge_type);
