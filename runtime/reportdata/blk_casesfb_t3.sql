-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the lawyer-business statistics table: the one row the report module
-- folds from "case.rpt.sfb_t3" (one count per report field of the justice-statistics categories, the
-- figures of the civil, economic and non-litigation rows, the firm's sums) and the user's figures.
CREATE TABLE D_DATA (
    TTL_SS INTEGER,
    TTL_SS_MNSH INTEGER,
    MNSH_WGAT INTEGER,
    MNSH_BIAODI_TTL NUMERIC,
    TTL_SS_JNJI INTEGER,
    JNJI_WGAT INTEGER,
    JNJI_BIAODI_TTL NUMERIC,
    JNJI_PEIKUAN_TTL NUMERIC,
    TTL_SS_XNSH INTEGER,
    TTL_SS_XNZH INTEGER,
    TTL_FS INTEGER,
    TTL_FS_FLSW INTEGER,
    FLSW_WGAT INTEGER,
    FLSW_BIAODI_TTL NUMERIC,
    TTL_FS_ZHCA INTEGER,
    TTL_FS_ZIXN INTEGER,
    TTL_GRP_WGAT INTEGER,
    SHOUFEI_QICHU NUMERIC,
    SHOUFEI_SHOURU NUMERIC,
    SHOUFEI_ZHICHU NUMERIC,
    SHOUFEI_QIMO NUMERIC,
    case_year INTEGER,
    from_date DATETIME,
    to_date DATETIME,
    date_title VARCHAR(64),
    fill_name VARCHAR(64),
    check_name VARCHAR(64),
    fill_date DATETIME,
    firm_name VARCHAR(128)
);
